// Checks the stage files (data/Estagios) and draws a plan of every block: builds each mesh as
// the game does, places it as the game does, and paints the block seen from above, so a new
// prop or a moved house can be looked at without playing to it. A fault (a file that is not
// JSON, an unknown shape, colour, mesh or group, a list of the wrong length) is printed with
// its file and place, and nothing is written.
//   zandorinho_gen_estagios <data folder> [--preview DIR]
// Exit 0 when every file is sound, 1 on a fault in the data, 2 on a bad command line.
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "game/content/Estagio.h"
#include "game/content/Estagios.h"
#include "game/modeling/EstagioDeDados.h"
#include "game/modeling/PecasDeDados.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using namespace eng;
namespace D = game::EstagioDeDados;

// Reads a JSON file; on a syntax error, says where (line and column).
bool LerJson(const fs::path& p, Json& out, std::vector<std::string>& erros) {
  std::ifstream f(p, std::ios::binary);
  if (!f) {
    erros.push_back(p.string() + ": cannot be read");
    return false;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  const std::string texto = ss.str();
  try {
    out = Json::parse(texto);
    return true;
  } catch (const Json::parse_error& e) {
    size_t linha = 1, coluna = 1;
    for (size_t i = 0; i + 1 < e.byte && i < texto.size(); ++i, ++coluna)
      if (texto[i] == '\n') linha += 1, coluna = 0;
    erros.push_back(p.string() + ":" + std::to_string(linha) + ":" + std::to_string(coluna) + ": not valid JSON (" +
                    e.what() + ")");
    return false;
  }
}

// One block seen from above, cut like an architect's plan: x along the picture, z down it,
// 4 pixels a metre, nothing above kCorte (the cave's ceiling and stalactites would hide it all).
struct Planta {
  static constexpr float kCorte = 9.5f;
  float kEscala = 4.0f;
  float kMeiaLargura = 45.0f;  // metres either side of the track
  int w, h;
  std::vector<Color> cor;
  std::vector<float> altura;
  long triangulos = 0;

  explicit Planta(float comprimento = game::Estagio::kComprimentoBloco, float meiaLargura = 45.0f, float escala = 4.0f)
      : kEscala(escala),
        kMeiaLargura(meiaLargura),
        w(static_cast<int>(comprimento * escala) + 1),
        h(static_cast<int>(2 * meiaLargura * escala) + 1),
        cor(static_cast<size_t>(w) * h),
        altura(static_cast<size_t>(w) * h, -1e9f) {}

  void Chao(const Color& trilha, const Color& margem) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) cor[static_cast<size_t>(y) * w + x] = std::fabs(Z(y)) < 2.6f ? trilha : margem;
  }
  float Z(int y) const { return y / kEscala - kMeiaLargura; }

  // A triangle in block space, painted where it stands highest, lit from above.
  void Triangulo(const Vector3& a, const Vector3& b, const Vector3& c, const Color& k) {
    ++triangulos;
    const Vector3 n = Vector3::Cross(b - a, c - a);
    const float len = n.magnitude();
    const float luz = len > 0 ? 0.55f + 0.45f * std::fabs(n.y / len) : 1.0f;
    const Color pintura{k.r * luz, k.g * luz, k.b * luz, 1};
    auto px = [this](const Vector3& v) { return Vector2{v.x * kEscala, (v.z + kMeiaLargura) * kEscala}; };
    const Vector2 pa = px(a), pb = px(b), pc = px(c);
    const float area = (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
    if (std::fabs(area) < 1e-6f) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({pa.x, pb.x, pc.x}))));
    const int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max({pa.x, pb.x, pc.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({pa.y, pb.y, pc.y}))));
    const int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max({pa.y, pb.y, pc.y}))));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const float qx = x + 0.5f, qy = y + 0.5f;
        const float l0 = ((pb.x - qx) * (pc.y - qy) - (pb.y - qy) * (pc.x - qx)) / area;
        const float l1 = ((pc.x - qx) * (pa.y - qy) - (pc.y - qy) * (pa.x - qx)) / area;
        const float l2 = 1 - l0 - l1;
        if (l0 < 0 || l1 < 0 || l2 < 0) continue;
        const float alt = l0 * a.y + l1 * b.y + l2 * c.y;
        const size_t i = static_cast<size_t>(y) * w + x;
        if (alt < altura[i] || alt > kCorte) continue;
        altura[i] = alt;
        cor[i] = pintura;
      }
  }

  bool Salvar(const fs::path& p) const {
    std::vector<unsigned char> out(cor.size() * 3);
    for (size_t i = 0; i < cor.size(); ++i) {
      out[i * 3 + 0] = static_cast<unsigned char>(std::lround(Mathf::Clamp01(cor[i].r) * 255));
      out[i * 3 + 1] = static_cast<unsigned char>(std::lround(Mathf::Clamp01(cor[i].g) * 255));
      out[i * 3 + 2] = static_cast<unsigned char>(std::lround(Mathf::Clamp01(cor[i].b) * 255));
    }
    return stbi_write_png(p.string().c_str(), w, h, 3, out.data(), w * 3) != 0;
  }
};

struct Contagem {
  int objetos = 0, decoracoes = 0, variaveis = 0;
};

void Desenhar(const Mesh& m, const Matrix4x4& t, Planta& pl) {
  for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
    const uint32_t a = m.triangles[i], b = m.triangles[i + 1], c = m.triangles[i + 2];
    if (a >= m.vertices.size() || b >= m.vertices.size() || c >= m.vertices.size()) continue;
    const Color k = a < m.colors.size() ? m.colors[a] : Color::white();
    pl.Triangulo(t.MultiplyPoint(m.vertices[a]), t.MultiplyPoint(m.vertices[b]), t.MultiplyPoint(m.vertices[c]), k);
  }
}

// Places a list as EstagioDeDados::Colocar does, drawing every mesh into the plan.
void Colocar(const D::Dados& d, const Json& lista, const Matrix4x4& pai, Planta* pl, int& objetos, int profundidade) {
  if (!lista.is_array() || profundidade > 8) return;
  for (const Json& p : lista) {
    ++objetos;
    if (p.is_object()) {
      const Matrix4x4 t = pai * Matrix4x4::TRS(game::PecasDeDados::Vetor(p.value("posicao", Json())),
                                               Quaternion::identity(), Vector3::one());
      Colocar(d, d.raiz["grupos"][p["pecas"].get<std::string>()], t, pl, objetos, profundidade + 1);
      continue;
    }
    const Vector3 euler = p.size() > 3 ? game::PecasDeDados::Vetor(p[3]) : Vector3{};
    const Matrix4x4 t = pai * Matrix4x4::TRS(game::PecasDeDados::Vetor(p[2]), Quaternion::Euler(euler), Vector3::one());
    if (pl) Desenhar(*D::Malha(d, p[1].get<std::string>()), t, *pl);
    if (p.size() > 4 && p[4].contains("filhos")) Colocar(d, p[4]["filhos"], t, pl, objetos, profundidade + 1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  fs::path dados, previa;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--preview" && i + 1 < argc)
      previa = argv[++i];
    else if (a == "--help") {
      std::printf("usage: %s <data folder> [--preview DIR]\n", argv[0]);
      return 0;
    } else if (dados.empty() && !a.empty() && a[0] != '-')
      dados = a;
    else {
      std::fprintf(stderr, "%s: unknown argument \"%s\"\nusage: %s <data folder> [--preview DIR]\n", argv[0], a.c_str(),
                   argv[0]);
      return 2;
    }
  }
  if (dados.empty() || !fs::is_directory(dados / "Estagios")) {
    std::fprintf(stderr, "usage: %s <data folder> [--preview DIR] (the folder holding Estagios/)\n", argv[0]);
    return 2;
  }
  if (!previa.empty() && !fs::is_directory(previa)) {
    std::fprintf(stderr, "--preview %s: not a folder\n", previa.string().c_str());
    return 2;
  }

  std::vector<std::string> erros;
  Json paleta;
  LerJson(dados / "Estagios" / "paleta.json", paleta, erros);
  if (!paleta.is_object() && erros.empty())
    erros.push_back((dados / "Estagios/paleta.json").string() + ": not an object");
  std::vector<D::Dados> estagios;
  for (const game::Estagios::ArquivoDeEstagio& a : game::Estagios::kArquivos) {
    D::Dados d;
    d.nome = a.arquivo;
    d.cores = paleta;
    const fs::path p = dados / "Estagios" / (d.nome + ".json");
    if (!LerJson(p, d.raiz, erros)) continue;
    const std::vector<std::string> e = D::Verificar(d.raiz, paleta, p.string(), {a.blocos.begin(), a.blocos.end()});
    erros.insert(erros.end(), e.begin(), e.end());
    estagios.push_back(std::move(d));
  }
  if (!erros.empty()) {
    for (const std::string& e : erros) std::fprintf(stderr, "%s\n", e.c_str());
    std::fprintf(stderr, "%zu fault%s in the stage data\n", erros.size(), erros.size() == 1 ? "" : "s");
    return 1;
  }

  // Every mesh built, every block placed and drawn.
  std::printf("%-10s %-16s %8s %8s %10s %10s\n", "stage", "block", "objects", "variants", "decorations", "triangles");
  for (const D::Dados& d : estagios) {
    long triangulosMalhas = 0;
    for (auto it = d.raiz["malhas"].begin(); it != d.raiz["malhas"].end(); ++it)
      triangulosMalhas += static_cast<long>(D::Malha(d, it.key())->triangles.size() / 3);
    for (auto it = d.raiz["blocos"].begin(); it != d.raiz["blocos"].end(); ++it) {
      const Json& b = *it;
      const Json& ch = d.raiz["chaos"][b["chao"].get<std::string>()];
      Planta pl;
      pl.Chao(D::Cor(d, ch["trilha"]), D::Cor(d, ch["margem"]));
      int objetos = 0;
      for (const char* lista : {"conteudo", "partesVariaveis", "decoracoes"})
        if (b.contains(lista)) {
          // A block shows one of its variable parts: the plan draws the first.
          Json l = b[lista];
          if (std::string(lista) == "partesVariaveis" && l.size() > 1) {
            int resto = 0;
            Colocar(d, Json(Json::array_t(l.begin() + 1, l.end())), Matrix4x4::Identity(), nullptr, resto, 0);
            objetos += resto;
            l = Json::array({l[0]});
          }
          Colocar(d, l, Matrix4x4::Identity(), &pl, objetos, 0);
        }
      const size_t variaveis = b.contains("partesVariaveis") ? b["partesVariaveis"].size() : 0;
      const size_t decoracoes = b.contains("decoracoes") ? b["decoracoes"].size() : 0;
      std::printf("%-10s %-16s %8d %8zu %10zu %10ld\n", d.nome.c_str(), it.key().c_str(), objetos, variaveis,
                  decoracoes, pl.triangulos);
      if (!previa.empty()) {
        const fs::path png = previa / (d.nome + "_" + it.key() + ".png");
        if (!pl.Salvar(png)) {
          std::fprintf(stderr, "%s: cannot be written\n", png.string().c_str());
          return 1;
        }
      }
    }
    // The obstacles in a row, 5 m apart, the runner coming from the left, 40 pixels a metre.
    const Json& obs = d.raiz["obstaculos"];
    Planta pl(5.0f * static_cast<float>(obs.size()), 3.5f, 40.0f);
    pl.Chao(D::Cor(d, d.raiz["chaos"].begin()->at("trilha")), D::Cor(d, d.raiz["chaos"].begin()->at("margem")));
    for (size_t i = 0; i < obs.size(); ++i) {
      const std::string dono = obs[i]["caminho"].get<std::string>();
      Desenhar(*Mesh::Merge(D::Pecas(d, obs[i]["malha"], dono)),
               Matrix4x4::TRS({2.5f + 5.0f * static_cast<float>(i), 0, 0}, Quaternion::identity(), Vector3::one()), pl);
    }
    if (!previa.empty() && !pl.Salvar(previa / (d.nome + "_obstaculos.png"))) {
      std::fprintf(stderr, "%s: cannot be written\n", (previa / (d.nome + "_obstaculos.png")).string().c_str());
      return 1;
    }
    std::printf("%-10s %zu meshes (%ld triangles), %zu obstacles\n", d.nome.c_str(), d.raiz["malhas"].size(),
                triangulosMalhas, d.raiz["obstaculos"].size());
  }
  return 0;
}
