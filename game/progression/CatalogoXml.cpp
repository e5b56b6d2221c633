/*
 * Opens XML text with pugixml and reads attributes as integers, decimals or booleans. The readers
 * share Aparado for trimming and fall back to 0 or false, so a missing or malformed attribute
 * needs no check by the caller.
 */
#include "game/progression/CatalogoXml.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"

namespace game::catalogo {

namespace {
// The result is a view into the attribute's text, valid only as long as the document keeps it.
std::string_view Aparado(const char* s) {
  std::string_view v(s);
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t' || v.front() == '\n' || v.front() == '\r'))
    v.remove_prefix(1);
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\n' || v.back() == '\r'))
    v.remove_suffix(1);
  // from_chars rejects a leading plus, so "+5" would otherwise read as 0.
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  return v;
}
}  // namespace

bool Abrir(pugi::xml_document& doc, std::string_view xml, std::string_view qual) {
  pugi::xml_parse_result r = doc.load_buffer(xml.data(), xml.size());
  if (!r) {
    eng::Log::Warning("catalogo " + std::string(qual) + " ilegivel: " + r.description());
    return false;
  }
  return true;
}

int Inteiro(const pugi::xml_node& n, const char* atributo) {
  std::string_view v = Aparado(n.attribute(atributo).value());
  int out = 0;
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  // Trailing text is ignored, so "12abc" gives 12; a value too large for int gives 0.
  return ec == std::errc() ? out : 0;
}

// "[-]digits[.digits]" read from its start in any locale, like from_chars in fixed format
// (which the browser build's C++ library lacks for floats); 0 when no digit leads.
float Decimal(const pugi::xml_node& n, const char* atributo) {
  std::string_view v = Aparado(n.attribute(atributo).value());
  size_t i = 0;
  const bool negativo = i < v.size() && v[i] == '-';
  if (negativo) ++i;
  uint64_t mantissa = 0;
  int casas = 0, digitos = 0, significativos = 0;
  bool ponto = false;
  for (; i < v.size(); ++i) {
    const char c = v[i];
    if (c == '.' && !ponto) {
      ponto = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    ++digitos;
    // Eighteen digits always fit in 64 bits. Leading zeros do not use up this allowance, because
    // the count starts at the first nonzero digit.
    if (significativos < 18) {
      mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
      if (mantissa) ++significativos;
      // Counts how far to shift back: "1.250" gives mantissa 1250 and casas 3, hence 1.25.
      if (ponto) ++casas;
    } else if (!ponto) {
      --casas;  // digits past the precision still scale an integer part
    }
  }
  // Counts digits on either side of the dot: "-" and "." give 0, but ".5" gives 0.5.
  if (digitos == 0) return 0.0f;
  double valor = static_cast<double>(mantissa);
  if (casas > 0) valor /= std::pow(10.0, casas);
  // Negative casas restores dropped integer digits: a 20-digit whole number ends at -2 and is
  // multiplied by 100.
  if (casas < 0) valor *= std::pow(10.0, -casas);
  return static_cast<float>(negativo ? -valor : valor);
}

bool Booleano(const pugi::xml_node& n, const char* atributo) {
  std::string_view v = Aparado(n.attribute(atributo).value());
  if (v.size() != 4) return false;
  // Setting bit 0x20 lowers ASCII capitals, so "TRUE" matches; "1" and a missing attribute already
  // failed the length test.
  const char* t = "true";
  for (size_t i = 0; i < 4; ++i)
    if ((v[i] | 0x20) != t[i]) return false;
  return true;
}

}  // namespace game::catalogo
