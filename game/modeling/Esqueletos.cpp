/*
 * Turns clip descriptions into engine clips and, separately, checks joints, clips, parts and
 * colours, gathering every complaint in a Problemas. ConferirJuntas comes first, because the joint
 * list it returns is what ConferirClip resolves track paths against. The checks only report: they
 * change no data, and Clip does its own filtering of malformed keys, so a faulty file can still
 * give a partial animation.
 */
#include "game/modeling/Esqueletos.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Log.h"

namespace game::Esqueletos {

using Json = nlohmann::json;

void Problemas::Avisar() const {
  for (const std::string& s : lista) eng::Log::Warning(s);
}

bool Vetor(const Json& v, size_t n) {
  return v.is_array() && v.size() == n && std::all_of(v.begin(), v.end(), [](const Json& x) { return x.is_number(); });
}

std::string Texto(const Json& o, const char* chave, const char* padrao) {
  if (!o.is_object()) return padrao;
  auto it = o.find(chave);
  return it != o.end() && it->is_string() ? it->get<std::string>() : padrao;
}

namespace {

// Reads a [time, x, y, z] key from index 1 on; callers must have passed it through Vetor(k, 4),
// since no size or type is checked here.
eng::Vector3 V(const Json& k) { return {k[1].get<float>(), k[2].get<float>(), k[3].get<float>()}; }

bool Hex(const std::string& s) {
  // The size test comes first, so s[0] and begin() + 1 exist. The cast is needed because isxdigit
  // is undefined for negative char values.
  return s.size() == 7 && s[0] == '#' &&
         std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

// Returns a pointer into `juntas`, valid until that vector changes; with repeated names the first
// joint listed is found.
const Junta* Achar(const std::vector<Junta>& juntas, std::string_view nome) {
  for (const Junta& j : juntas)
    if (j.nome == nome) return &j;
  return nullptr;
}

}  // namespace

std::shared_ptr<eng::AnimationClip> Clip(const Json& c) {
  // Any mode other than "fixo" loops, an unknown one included; ConferirClip is what reports it.
  const bool fixo = Texto(c, "modo", "laco") == "fixo";
  auto clip = eng::AnimationClip::Create(Texto(c, "nome"), fixo ? eng::WrapMode::ClampForever : eng::WrapMode::Loop);
  // `c` must be an object, as value() throws on other types. Missing tracks or keys fall back to
  // an empty array, giving a clip without them.
  for (const Json& t : c.value("trilhas", Json::array())) {
    if (!t.is_object()) continue;
    const std::string caminho = Texto(t, "caminho");
    // Positions first, then turns, key by key, as the clip keeps them.
    for (const Json& k : t.value("posicao", Json::array()))
      if (Vetor(k, 4)) clip->AddPositionKey(caminho, k[0].get<float>(), V(k));
    for (const Json& k : t.value("giro", Json::array()))
      if (Vetor(k, 4)) clip->AddEulerKey(caminho, k[0].get<float>(), V(k));
  }
  return clip;
}

std::vector<Junta> ConferirJuntas(const Json& juntas, const std::string& onde, Problemas& p) {
  std::vector<Junta> out;
  if (!juntas.is_array()) {
    p.Add(onde, "the joints must be a list");
    return out;
  }
  for (size_t i = 0; i < juntas.size(); ++i) {
    const Json& j = juntas[i];
    const std::string aqui = onde + "/" + std::to_string(i);
    if (!j.is_object() || !j.contains("nome") || !j["nome"].is_string() || j["nome"].get<std::string>().empty()) {
      p.Add(aqui, "a joint needs a \"nome\"");
      continue;
    }
    Junta nova{j["nome"].get<std::string>(), Texto(j, "pai")};
    // `out` holds just the joints listed earlier, so a joint naming itself or a later one as
    // parent is reported, which also rules out loops. The joint is still added below, so tracks
    // that use it do not raise a second complaint.
    if (!nova.pai.empty() && !Achar(out, nova.pai))
      p.Add(aqui, "joint \"" + nova.nome + "\": unknown parent joint \"" + nova.pai + "\" (a parent is listed before)");
    for (const char* v : {"pos", "euler"})
      if (j.contains(v) && !Vetor(j[v], 3))
        p.Add(aqui, "joint \"" + nova.nome + "\": \"" + v + "\" takes 3 numbers, got " + j[v].dump());
    out.push_back(std::move(nova));
  }
  return out;
}

void ConferirClip(const Json& c, const std::vector<Junta>& juntas, const std::string& onde, Problemas& p) {
  if (!c.is_object() || !c.contains("nome") || !c["nome"].is_string()) {
    p.Add(onde, "a clip needs a \"nome\"");
    return;
  }
  const std::string nome = c["nome"].get<std::string>();
  // A mode that is not text is dumped instead of read through Texto, which would fall back to
  // "laco" and hide it: a mode of 3 is reported as unknown mode "3".
  const std::string modo = c.contains("modo") && !c["modo"].is_string() ? c["modo"].dump() : Texto(c, "modo", "laco");
  if (modo != "laco" && modo != "fixo")
    p.Add(onde, "clip \"" + nome + "\": unknown mode \"" + modo + "\" (laco, fixo)");
  const Json trilhas = c.value("trilhas", Json());
  if (!trilhas.is_array() || trilhas.empty()) {
    p.Add(onde, "clip \"" + nome + "\" has no tracks");
    return;
  }
  for (size_t i = 0; i < trilhas.size(); ++i) {
    const Json& t = trilhas[i];
    const std::string aqui = onde + "/trilhas/" + std::to_string(i);
    const std::string caminho = t.is_object() ? Texto(t, "caminho") : std::string();
    // Every step of "a/b/c" is a joint, each the parent of the next.
    const Junta* anterior = nullptr;
    // For "a/b" the steps are [0, 1) and [2, 3), then ini = 4 passes the size 3 and ends the walk.
    // The loop test is <= so that "a/" still yields its empty last step, which matches no joint
    // and is reported. The first step may be any joint, not just a root.
    size_t ini = 0;
    bool ok = !caminho.empty();
    if (!ok) p.Add(aqui, "clip \"" + nome + "\": a track needs its \"caminho\" (the joint it moves)");
    while (ok && ini <= caminho.size()) {
      const size_t fim = std::min(caminho.find('/', ini), caminho.size());
      const Junta* j = Achar(juntas, std::string_view(caminho).substr(ini, fim - ini));
      if (!j || (anterior && j->pai != anterior->nome)) {
        p.Add(aqui, "clip \"" + nome + "\": missing bone \"" + caminho + "\"");
        ok = false;
      }
      anterior = j;
      ini = fim + 1;
    }
    // Keys are checked even when the path failed, so one run shows both kinds of fault.
    for (const char* tipo : {"posicao", "giro"}) {
      if (!t.is_object() || !t.contains(tipo)) continue;
      const Json& ks = t[tipo];
      // Below any valid time, so the first key is held to the zero limit alone.
      float antes = -1.0f;
      for (size_t k = 0; ks.is_array() && k < ks.size(); ++k) {
        const std::string chave = aqui + "/" + tipo + "/" + std::to_string(k);
        if (!Vetor(ks[k], 4)) {
          p.Add(chave, "a key is [time, x, y, z], got " + ks[k].dump());
          continue;
        }
        const float tempo = ks[k][0].get<float>();
        if (tempo < 0 || tempo < antes) p.Add(chave, "key times must start at 0 or later and grow");
        // Updated after a complaint too, so each key is compared with its neighbour: times 0, 2,
        // 1, 1.5 report the 1 and not the 1.5.
        antes = tempo;
      }
      if (!ks.is_array()) p.Add(aqui + "/" + tipo, "the keys must be a list");
    }
  }
}

void ConferirCor(const Json& cor, const Json& cores, const std::string& onde, Problemas& p) {
  if (cor.is_array() && (cor.size() == 2 || cor.size() == 3) &&
      std::all_of(cor.begin() + 1, cor.end(), [](const Json& x) { return x.is_number(); })) {
    // The base colour may itself be a list, as in [["#ff0000", 0.5], 0.8]; each call goes one
    // level in, so the recursion ends with the nesting.
    ConferirCor(cor[0], cores, onde, p);
    return;
  }
  if (!cor.is_string()) {
    p.Add(onde,
          "a colour is \"#rrggbb\", a colour name, [colour, factor] or [colour, factor, alpha], got " + cor.dump());
    return;
  }
  const std::string s = cor.get<std::string>();
  if (!s.empty() && s[0] == '#') {
    if (!Hex(s)) p.Add(onde, "bad colour \"" + s + "\" (#rrggbb)");
    return;
  }
  // find() gives end() when `cores` is not an object, so every name is then unknown. A name whose
  // value is not "#rrggbb" counts as unknown as well; names do not refer to other names.
  auto it = cores.find(s);
  if (it == cores.end() || !it->is_string() || !Hex(it->get<std::string>()))
    p.Add(onde, "unknown colour \"" + s + "\"");
}

void ConferirPeca(const Json& peca, const Json& cores, const std::string& onde, Problemas& p) {
  // The sizes each shape takes: the least and the most.
  struct Forma {
    const char* nome;
    size_t min, max;
    const char* medidas;
  };
  static constexpr Forma kFormas[] = {{"caixa", 3, 3, "x, y, z"},
                                      {"esfera", 3, 3, "radius, segments, rings"},
                                      {"cilindro", 3, 3, "radius, height, segments"},
                                      {"cone", 4, 4, "radius, height, top radius, segments"},
                                      {"toro", 4, 4, "radius, tube, segments, sides"},
                                      {"capsula", 2, 4, "radius, height[, segments, rings]"}};
  // Returning here is what allows entries 0 to 3 to be indexed below without further tests.
  if (!peca.is_array() || peca.size() < 4 || peca.size() > 6 || !peca[0].is_string()) {
    p.Add(onde, "a part is [shape, sizes, position, colour, euler, scale] (the last two optional), got " + peca.dump());
    return;
  }
  const std::string nome = peca[0].get<std::string>();
  const Forma* f = nullptr;
  for (const Forma& x : kFormas)
    if (nome == x.nome) f = &x;
  if (!f) {
    p.Add(onde, "unknown shape \"" + nome + "\" (caixa, esfera, cilindro, cone, toro, capsula)");
  } else {
    const Json& d = peca[1];
    const bool numeros = d.is_array() && std::all_of(d.begin(), d.end(), [](const Json& x) { return x.is_number(); });
    // A range is shown only where it exists: a capsula with one size reads "takes 2-4 sizes", a
    // caixa "takes 3 sizes".
    if (!numeros || d.size() < f->min || d.size() > f->max)
      p.Add(onde, nome + " takes " + std::to_string(f->min) + (f->max != f->min ? "-" + std::to_string(f->max) : "") +
                      " sizes (" + f->medidas + "), got " + d.dump());
  }
  // Indexed by the entry's place in the part; the null places are the shape, sizes and colour,
  // which have checks of their own.
  const char* nomes[] = {nullptr, nullptr, "position", nullptr, "euler", "scale"};
  for (size_t i : {2u, 4u, 5u})
    if (i < peca.size() && !Vetor(peca[i], 3))
      p.Add(onde, std::string(nomes[i]) + " takes 3 numbers, got " + peca[i].dump());
  ConferirCor(peca[3], cores, onde, p);
}

}  // namespace game::Esqueletos
