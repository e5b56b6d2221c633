// Turns each score in a folder (tools/music/partituras/*.json) into a Standard MIDI File with
// the form played twice, and a line of facts the renderer needs (tools/music/render.sh):
//   destino=<resource path> segundos=<length of one pass> efeitos=<sox effects>
//   zandorinho_gen_musica <scores folder> <output folder>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "Partitura.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: zandorinho_gen_musica <scores folder> <output folder>\n");
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path pasta = argv[1], saida = argv[2];
  std::error_code ec;
  std::vector<fs::path> arquivos;
  for (const auto& e : fs::directory_iterator(pasta, ec))
    if (e.path().extension() == ".json") arquivos.push_back(e.path());
  if (ec || arquivos.empty()) {
    std::fprintf(stderr, "no scores (*.json) in %s\n", pasta.string().c_str());
    return 1;
  }
  std::sort(arquivos.begin(), arquivos.end());
  fs::create_directories(saida);
  int falhas = 0;
  for (const fs::path& a : arquivos) {
    const std::string nome = a.stem().string();
    std::ifstream in(a);
    auto j = partitura::Json::parse(in, nullptr, false);
    if (j.is_discarded()) {
      std::fprintf(stderr, "%s: not valid JSON\n", a.string().c_str());
      ++falhas;
      continue;
    }
    try {
      const partitura::Musica m = partitura::LerPartitura(j);
      const auto midi = partitura::EscreverMidi(m, 2);
      std::ofstream(saida / (nome + ".mid"), std::ios::binary)
          .write(reinterpret_cast<const char*>(midi.data()), static_cast<std::streamsize>(midi.size()));
      std::ofstream(saida / (nome + ".info"))
          << "destino=" << m.destino << "\nsegundos=" << m.Segundos() << "\nefeitos=" << m.efeitos << "\n";
      std::printf("%s: %s, %.1f s, %zu sections\n", nome.c_str(), m.destino.c_str(), m.Segundos(), m.forma.size());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: %s\n", a.string().c_str(), e.what());
      ++falhas;
    }
  }
  return falhas ? 1 : 0;
}
