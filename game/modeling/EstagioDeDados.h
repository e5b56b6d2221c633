#pragma once
// A stage described in data/Estagios/<name>.json: its meshes (parts as in PecasDeDados), the
// groups of placements its blocks share, its blocks (ground, fixed content, the variable parts
// and the decorations the block picks among) and its obstacles; the colours are the names in
// data/Estagios/paleta.json. The game and zandorinho_gen_estagios read it through here, so a
// file the tool passes is one the game builds.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace eng {
class GameObject;
}

namespace game::EstagioDeDados {

struct Dados {
  std::string nome;      // "vilarejo": the file, and the prefix of its mesh names ("vilarejo/casa0")
  nlohmann::json raiz;   // the whole file
  nlohmann::json cores;  // paleta.json
};

// The member `chave` of `j`, or null when `j` is not an object or has no such member (a file
// the check warned about is still read without throwing).
const nlohmann::json& Campo(const nlohmann::json& j, const char* chave);

// Everything wrong with a stage file, one line each, "FILE /json/pointer: what": an unknown
// shape, colour, mesh, group or ground, a list of the wrong length, a value of the wrong kind.
// `blocos` are the blocks the game asks the file for.
std::vector<std::string> Verificar(const nlohmann::json& estagio, const nlohmann::json& paleta,
                                   const std::string& arquivo, const std::vector<std::string>& blocos);
// The same for one mesh part ([shape, sizes, position, colour, euler, scale]) at `onde`.
std::vector<std::string> VerificarPeca(const nlohmann::json& p, const nlohmann::json& cores, const std::string& onde);

// Reads data/Estagios/<nome>.json and the palette, and warns about every fault Verificar finds
// (the faulty parts are then left out, as with the other model files).
std::shared_ptr<const Dados> Carregar(const std::string& nome, const std::vector<std::string>& blocos);

// The mesh `chave` of the file, merged once under "<nome>/<chave>".
std::shared_ptr<eng::Mesh> Malha(const Dados& d, const std::string& chave);
eng::Color Cor(const Dados& d, const nlohmann::json& cor);
// The parts of a list in the file (an obstacle's mesh), with `dono` named in warnings.
std::vector<eng::Mesh::Part> Pecas(const Dados& d, const nlohmann::json& lista, const std::string& dono);

// Places a list of placements and groups under `pai`, in order; returns the objects made at
// the top of the list (for a block to register as variable parts or decorations).
std::vector<eng::GameObject*> Colocar(eng::GameObject* pai, const Dados& d, const nlohmann::json& lista);

}  // namespace game::EstagioDeDados
