// zandorinho_colorblind: the colour check for players with a colour-vision deficiency.
//   zandorinho_colorblind --palette        every pick-up against every ground, simulated
//   zandorinho_colorblind IN.png OUT       OUT_protanopia.png, OUT_deuteranopia.png,
//                                          OUT_tritanopia.png and OUT_all.png (the four side by side)
// Exit code 1 when a pick-up is too close to a ground (--palette) or a file cannot be used.
#include "game/modeling/Daltonismo.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstdio>
#include <string>
#include <vector>

namespace D = game::Daltonismo;

namespace {
int Paleta() {
  int falhas = 0;
  std::printf("%-10s %-22s %-13s %s\n", "pick-up", "ground", "vision", "distance");
  for (const D::Resultado& r : D::ChecarColetaveis()) {
    const bool ok = r.distancia >= D::kMinimo;
    falhas += ok ? 0 : 1;
    std::printf("%-10s %-22s %-13s %6.1f%s\n", r.coletavel.c_str(), r.chao.c_str(), D::Nome(r.tipo), r.distancia,
                ok ? "" : "   TOO CLOSE");
  }
  std::printf("%d too close (a pick-up needs one colour %.0f apart from the ground)\n", falhas, D::kMinimo);
  return falhas ? 1 : 0;
}

int Imagem(const char* entrada, const std::string& saida) {
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(entrada, &w, &h, &n, 4);
  if (!px) {
    std::fprintf(stderr, "cannot read %s\n", entrada);
    return 1;
  }
  const size_t total = static_cast<size_t>(w) * static_cast<size_t>(h);
  // The montage: normal and the three simulations, left to right.
  std::vector<unsigned char> todas(total * 4 * 4);
  const D::Tipo tipos[] = {D::Tipo::NORMAL, D::Tipo::PROTANOPIA, D::Tipo::DEUTERANOPIA, D::Tipo::TRITANOPIA};
  int rc = 0;
  for (int k = 0; k < 4; ++k) {
    std::vector<unsigned char> out(total * 4);
    for (size_t i = 0; i < total; ++i) {
      eng::Color c(px[i * 4] / 255.0f, px[i * 4 + 1] / 255.0f, px[i * 4 + 2] / 255.0f, 1.0f);
      eng::Color s = D::Simular(c, tipos[k]);
      out[i * 4] = static_cast<unsigned char>(s.r * 255.0f + 0.5f);
      out[i * 4 + 1] = static_cast<unsigned char>(s.g * 255.0f + 0.5f);
      out[i * 4 + 2] = static_cast<unsigned char>(s.b * 255.0f + 0.5f);
      out[i * 4 + 3] = 255;
    }
    for (int y = 0; y < h; ++y)
      std::copy_n(&out[static_cast<size_t>(y) * w * 4], static_cast<size_t>(w) * 4,
                  &todas[(static_cast<size_t>(y) * w * 4 + static_cast<size_t>(k) * w) * 4]);
    if (k == 0) continue;
    const std::string nome = saida + "_" + D::Nome(tipos[k]) + ".png";
    if (!stbi_write_png(nome.c_str(), w, h, 4, out.data(), w * 4)) {
      std::fprintf(stderr, "cannot write %s\n", nome.c_str());
      rc = 1;
    }
  }
  const std::string nome = saida + "_all.png";
  if (!stbi_write_png(nome.c_str(), w * 4, h, 4, todas.data(), w * 4 * 4)) {
    std::fprintf(stderr, "cannot write %s\n", nome.c_str());
    rc = 1;
  }
  stbi_image_free(px);
  return rc;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--palette") return Paleta();
  if (argc == 3) return Imagem(argv[1], argv[2]);
  std::fprintf(stderr, "usage: %s --palette | IN.png OUT_PREFIX\n", argv[0]);
  return 2;
}
