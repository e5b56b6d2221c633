// Folders include only folders below them. The order is the one docs/LAYERS.md explains; a file
// that includes a folder above its own (or one not placed in the order yet) fails here, naming
// the file and the include.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Bottom first. A folder's subfolders (engine/backend/web) belong to it; the files right under
// game/ (the boot and the headless session) sit on top of the game's folders.
const std::vector<std::string> kCamadas = {
    "engine/core",   "engine/services",   "engine/input",     "engine/physics", "engine/animation",
    "engine/audio",  "engine/render",     "engine/gui",       "engine/backend", "game/shared",
    "game/modeling", "game/localization", "game/progression", "game/player",    "game/run",
    "game/online",   "game/replay",       "game/frontend",    "game/content",   "game",
    "app",
};

// The layer a repository path ("game/run/X.h", "engine/backend/web/Y.cpp") belongs to.
std::optional<std::string> CamadaDe(const std::string& caminho) {
  const fs::path p(caminho);
  auto it = p.begin();
  if (it == p.end()) return std::nullopt;
  const std::string raiz = it->string();
  if (raiz != "engine" && raiz != "game" && raiz != "app") return std::nullopt;
  if (raiz == "app") return raiz;
  auto segundo = std::next(it);
  // A file right under the root (game/GameBoot.h) is the root's own layer.
  if (segundo == p.end() || std::next(segundo) == p.end()) return raiz;
  return raiz + "/" + segundo->string();
}

int Indice(const std::string& camada) {
  auto it = std::find(kCamadas.begin(), kCamadas.end(), camada);
  return it == kCamadas.end() ? -1 : static_cast<int>(it - kCamadas.begin());
}

struct Problema {
  std::string arquivo, include, porque;
};

// Every include of a source under engine/, game/ and app/ of `raiz` that reaches a layer above
// the file's own. Includes are read whatever #if surrounds them: no configuration may break it.
std::vector<Problema> IncludesParaCima(const fs::path& raiz) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
  std::vector<Problema> problemas;
  for (const char* topo : {"engine", "game", "app"}) {
    if (!fs::exists(raiz / topo)) continue;
    for (const auto& e : fs::recursive_directory_iterator(raiz / topo)) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".inl")) continue;
      const std::string arquivo = fs::relative(e.path(), raiz).generic_string();
      const std::string de = *CamadaDe(arquivo);
      if (Indice(de) < 0) {
        problemas.push_back({arquivo, "", "its folder " + de + " has no place in the layer order"});
        continue;
      }
      std::ifstream f(e.path());
      std::string linha;
      std::smatch m;
      while (std::getline(f, linha)) {
        if (!std::regex_search(linha, m, kInclude)) continue;
        std::string alvo = m[1].str();
        // "X.h" beside the file is the file's own folder; anything else not under a source
        // root is a library.
        if (!CamadaDe(alvo)) {
          const fs::path vizinho = e.path().parent_path() / alvo;
          if (!fs::exists(vizinho)) continue;
          alvo = fs::relative(fs::weakly_canonical(vizinho), fs::weakly_canonical(raiz)).generic_string();
        }
        const std::optional<std::string> para = CamadaDe(alvo);
        if (!para || *para == de) continue;
        if (Indice(*para) < 0)
          problemas.push_back({arquivo, m[1].str(), *para + " has no place in the layer order"});
        else if (Indice(*para) > Indice(de))
          problemas.push_back({arquivo, m[1].str(), *para + " sits above " + de});
      }
    }
  }
  return problemas;
}

std::string Listar(const std::vector<Problema>& ps) {
  std::string s;
  for (const Problema& p : ps) s += "  " + p.arquivo + ": #include \"" + p.include + "\" — " + p.porque + "\n";
  return s;
}

TEST(Camadas, EveryFolderOfTheEngineAndTheGameIncludesOnlyFoldersBelowIt) {
  const std::vector<Problema> ps = IncludesParaCima(ZAN_SOURCE_DIR);
  EXPECT_TRUE(ps.empty()) << ps.size() << " include(s) against the layer order (docs/LAYERS.md):\n" << Listar(ps);
}

// The check itself, on small trees: what it must catch and what it must let through.
TEST(Camadas, TheCheckCatchesUpwardAndUnplacedIncludesAndLetsTheRestThrough) {
  const fs::path raiz = fs::temp_directory_path() / ("zan_camadas_" + std::to_string(::getpid()));
  struct Caso {
    const char* arquivo;
    const char* texto;
    size_t problemas;
  };
  const Caso casos[] = {
      {"engine/render/Ok.cpp", "#include \"engine/core/Engine.h\"\n#include <vector>\n", 0},
      {"engine/render/Vizinho.cpp", "#include \"Ok.h\"\n", 0},
      {"engine/render/Acima.cpp", "#include \"engine/backend/Report.h\"\n", 1},
      {"engine/core/Jogo.cpp", "#if 0\n#  include \"game/run/GameManager.h\"\n#endif\n", 1},
      {"game/player/Conteudo.cpp", "#include \"game/content/PartesZandorinho.h\"\n", 1},
      {"game/content/Boot.cpp", "#include \"game/GameBoot.h\"\n", 1},
      {"game/GameBoot.cpp", "#include \"game/content/Conteudo.h\"\n#include \"app/CommandLine.h\"\n", 1},
      {"engine/backend/web/Web.cpp", "#include \"engine/backend/Backend.h\"\n#include \"engine/render/Mesh.h\"\n", 0},
      {"game/run/Solto.cpp", "#include \"../player/Subir.h\"\n#include \"../frontend/Descer.h\"\n", 1},
      {"game/novapasta/X.cpp", "#include \"game/shared/GUIRects.h\"\n", 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.arquivo);
    fs::remove_all(raiz);
    for (const char* vizinho : {"engine/render/Ok.h", "game/player/Subir.h", "game/frontend/Descer.h"}) {
      fs::create_directories((raiz / vizinho).parent_path());
      std::ofstream(raiz / vizinho) << "#pragma once\n";
    }
    fs::create_directories((raiz / c.arquivo).parent_path());
    std::ofstream(raiz / c.arquivo) << c.texto;
    const std::vector<Problema> ps = IncludesParaCima(raiz);
    EXPECT_EQ(ps.size(), c.problemas) << Listar(ps);
  }
  fs::remove_all(raiz);
}

}  // namespace
