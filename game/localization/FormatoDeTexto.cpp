/*
 * Lower-cases UTF-8 text in place of a copy, logs codes without a text and supplies the "n/a"
 * fallback used by the text lookups.
 */
#include "game/localization/FormatoDeTexto.h"

#include "engine/core/Log.h"

namespace game {

std::string MinusculasUtf8(std::string_view texto) {
  std::string out(texto);
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (c >= 'A' && c <= 'Z') {
      out[i] = static_cast<char>(c + 32);
    } else if (c == 0xC3 && i + 1 < out.size()) {
      // U+00C0–U+00DE (À … Þ) except × map 0x20 up.
      unsigned char d = static_cast<unsigned char>(out[i + 1]);
      // É is C3 89 and becomes C3 A9. The limit 0x9E leaves out ß (C3 9F), which is already lower
      // case, and the byte count never changes.
      if (d >= 0x80 && d <= 0x9E && d != 0x97) out[i + 1] = static_cast<char>(d + 0x20);
      ++i;
    } else if (c == 0xC5 && i + 1 < out.size()) {
      unsigned char d = static_cast<unsigned char>(out[i + 1]);
      if (d == 0x92) out[i + 1] = static_cast<char>(0x93);  // Œ → œ
      ++i;
    }
  }
  return out;
}

void AvisarCodigoSemTexto(std::string_view tabela, std::string_view cod) {
  eng::Log::Warning(std::string(tabela) + " sem texto para \"" + std::string(cod) + "\"");
}

std::string OuNa(std::string texto) { return texto.empty() ? std::string("n/a") : std::move(texto); }

}  // namespace game
