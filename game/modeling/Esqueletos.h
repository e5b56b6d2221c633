#pragma once
// Skeletons and clips described in data files, and the checks that name what is wrong in them.
// A joint is {"nome", "pai" (a joint listed before it; the model's root when left out), "pos",
// "euler", ...}. A clip is {"nome", "modo": "laco" (the default) or "fixo" (holds its last pose),
// "trilhas": [{"caminho": a joint or "joint/child", "posicao": [[t, x, y, z], ...],
// "giro": [[t, x, y, z] in Euler degrees, ...]}]}.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace eng {
class AnimationClip;
}

namespace game::Esqueletos {

// What is wrong in one data file, each as "file: where: what".
struct Problemas {
  std::string arquivo;
  std::vector<std::string> lista;
  void Add(const std::string& onde, const std::string& oque) { lista.push_back(arquivo + ": " + onde + ": " + oque); }
  // Logs each problem as a warning (the game builds what it can).
  void Avisar() const;
};

// The clip as the data describes it (the checks are Conferir's).
std::shared_ptr<eng::AnimationClip> Clip(const nlohmann::json& c);

// One joint of a skeleton, as far as the checks need it.
struct Junta {
  std::string nome, pai;
};

// Checks a joint list: names, parents listed before, the vectors' arity. `extra` is called for
// each joint to check its own members.
std::vector<Junta> ConferirJuntas(const nlohmann::json& juntas, const std::string& onde, Problemas& p);
// Checks a clip: its mode, every track's path against `juntas`, every key's arity and order.
void ConferirClip(const nlohmann::json& c, const std::vector<Junta>& juntas, const std::string& onde, Problemas& p);
// Checks a model part: a known shape with its number of sizes, vectors of three numbers and a
// colour that `cores` resolves.
void ConferirPeca(const nlohmann::json& peca, const nlohmann::json& cores, const std::string& onde, Problemas& p);
// Checks a colour: "#rrggbb", a name in `cores`, [colour, factor] or [colour, factor, alpha].
void ConferirCor(const nlohmann::json& cor, const nlohmann::json& cores, const std::string& onde, Problemas& p);
// The text member `chave` of `o`; `padrao` when `o` has none or it is not text.
std::string Texto(const nlohmann::json& o, const char* chave, const char* padrao = "");
// Whether `v` is an array of `n` numbers.
bool Vetor(const nlohmann::json& v, size_t n);

}  // namespace game::Esqueletos
