/*
 * Reads the JSON notation for parts and turns it into meshes placed for merging. Pecas walks a
 * list and hands each entry to Peca, which takes its numbers through Num and Vetor and its colour
 * through Cor. Wrong or missing sizes fall back to defaults and unknown colours to magenta, while
 * an entry whose form cannot be read is dropped with a warning and the rest of the model is still
 * built.
 */
#include "game/modeling/PecasDeDados.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/modeling/Modelagem.h"

namespace game::PecasDeDados {

using namespace eng;
using Json = nlohmann::json;

float Num(const Json& a, size_t i, float padrao) {
  return a.is_array() && i < a.size() && a[i].is_number() ? a[i].get<float>() : padrao;
}

// The default is used whole, when there are fewer than three entries. In a long enough array an
// entry that is not a number becomes 0: [1, "x", 3] gives (1, 0, 3).
Vector3 Vetor(const Json& a, Vector3 padrao) {
  if (!a.is_array() || a.size() < 3) return padrao;
  return {Num(a, 0), Num(a, 1), Num(a, 2)};
}

Color Cor(const Json& c, const Json& cores) {
  // [colour, factor]: a shade of a colour, darker below 1 and lighter above.
  if (c.is_array() && c.size() == 2 && c[1].is_number()) return Modelagem::Tom(Cor(c[0], cores), c[1].get<float>());
  // [colour, factor, alpha]: the shade made see-through (glows and halos).
  if (c.is_array() && c.size() == 3 && c[1].is_number() && c[2].is_number()) {
    // The inner colour may itself be a shade, as Cor calls itself; its alpha is replaced here.
    const float f = c[1].get<float>();
    const Color base = f == 1.0f ? Cor(c[0], cores) : Modelagem::Tom(Cor(c[0], cores), f);
    return base.WithAlpha(c[2].get<float>());
  }
  std::string s = c.is_string() ? c.get<std::string>() : "#FF00FF";
  // One lookup only: the value found must be "#rrggbb" itself. An empty string skips this and ends
  // as magenta through the length test below.
  if (!s.empty() && s[0] != '#') {
    auto it = cores.find(s);
    s = it != cores.end() && it->is_string() ? it->get<std::string>() : "#FF00FF";
  }
  unsigned v = 0xFF00FF;
  if (s.size() == 7) v = static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16));
  return Color::Hex(v);
}

std::optional<Mesh::Part> Peca(const Json& p, const Json& cores) {
  if (!p.is_array() || p.size() < 4 || !p[0].is_string()) return std::nullopt;
  const std::string f = p[0].get<std::string>();
  const Json& d = p[1];
  Color c = Cor(p[3], cores);
  std::shared_ptr<Mesh> m;
  // An unknown shape leaves `m` null. The cone's data gives the top radius third and the segments
  // fourth, while Mesh::Cone takes them the other way round, so the indices are swapped there.
  if (f == "caixa")
    m = Mesh::Box(Vetor(d, {0.1f, 0.1f, 0.1f}), c);
  else if (f == "esfera")
    m = Mesh::Sphere(Num(d, 0, 0.1f), static_cast<int>(Num(d, 1, 12)), static_cast<int>(Num(d, 2, 8)), c);
  else if (f == "cilindro")
    m = Mesh::Cylinder(Num(d, 0, 0.1f), Num(d, 1, 0.1f), static_cast<int>(Num(d, 2, 12)), c);
  else if (f == "cone")
    m = Mesh::Cone(Num(d, 0, 0.1f), Num(d, 1, 0.1f), static_cast<int>(Num(d, 3, 12)), c, Num(d, 2, 0));
  else if (f == "toro")
    m = Mesh::Torus(Num(d, 0, 0.1f), Num(d, 1, 0.02f), static_cast<int>(Num(d, 2, 12)), static_cast<int>(Num(d, 3, 4)),
                    c);
  else if (f == "capsula")
    m = Mesh::Capsule(Num(d, 0, 0.05f), Num(d, 1, 0.1f), static_cast<int>(Num(d, 2, 8)), static_cast<int>(Num(d, 3, 2)),
                      c);
  if (!m) return std::nullopt;
  Vector3 euler = p.size() > 4 ? Vetor(p[4]) : Vector3{};
  // A missing or short scale means 1 on each axis, not Vetor's usual zero, which would flatten the
  // part to a point.
  Vector3 escala = p.size() > 5 ? Vetor(p[5], Vector3::one()) : Vector3::one();
  return Modelagem::P(std::move(m), Vetor(p[2]), euler, escala);
}

// A value that is not a list gives no parts and no warning.
std::vector<Mesh::Part> Pecas(const Json& lista, const Json& cores, const std::string& dono) {
  std::vector<Mesh::Part> out;
  if (!lista.is_array()) return out;
  for (const Json& p : lista) {
    if (auto part = Peca(p, cores))
      out.push_back(std::move(*part));
    else
      Log::Warning("peca invalida no modelo de " + dono);
  }
  return out;
}

Json Ler(const char* arquivo) {
  std::optional<std::string> texto = Resources::LoadText(arquivo);
  if (!texto) {
    Log::Warning(std::string(arquivo) + ".json not found");
    return nullptr;
  }
  // With exceptions turned off, a syntax error comes back as a discarded value, which is turned
  // into null so that callers have one failure to test for.
  Json j = Json::parse(*texto, nullptr, false);
  if (j.is_discarded()) {
    Log::Warning(std::string(arquivo) + ".json is not valid JSON");
    return nullptr;
  }
  return j;
}

}  // namespace game::PecasDeDados
