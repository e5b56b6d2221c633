/*
 * Keeps one table of interface texts filled for the current language. GetInstance creates the
 * object on demand, its Awake fills the table and publishes the static pointer, and lookups then
 * read by key. Changing language refills the same table in place, so references from GetTexto show
 * the new text.
 */
#include "game/localization/Textos.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "game/localization/FormatoDeTexto.h"
#include "game/localization/TabelasDeTextos.h"

namespace game {

std::string SubstituirMarcador(std::string_view texto, std::string_view vl) {
  std::string out;
  out.reserve(texto.size() + vl.size());
  // A single pass over the original text, so a "#" inside `vl` is not replaced again.
  for (char c : texto) {
    if (c == '#')
      out += vl;
    else
      out += c;
  }
  return out;
}

void RegistrarModelosDeLocalizacao() {
  if (!eng::Prefab::Find(Textos::kModelo))
    eng::Prefab::Register(Textos::kModelo, "Textos", [](eng::GameObject& g) { g.AddComponent<Textos>(); });
}

Textos& Textos::GetInstance() {
  if (!textos) {
    RegistrarModelosDeLocalizacao();
    eng::Instantiate(eng::Resources::LoadPrefab(kModelo));
  }
  // Relies on Awake having set the pointer during Instantiate.
  return *textos;
}

bool Textos::Existe() { return textos != nullptr; }

void Textos::TrocarIdioma(Idioma i) {
  if (textos)
    textos->ConsomeTextos(i);
  else
    GetInstance();
}

void Textos::Awake() {
  ConsomeTextos(IdiomaEscolhido());
  textos = this;
  eng::DontDestroyOnLoad(gameObject());
}

void Textos::OnDestroy() {
  // Clears the pointer only if it is this object's, so destroying another instance leaves the live
  // one reachable.
  if (textos == this) textos = nullptr;
}

void Textos::ConsomeTextos(Idioma idioma) {
  if (!IdiomaValido(idioma)) return;
  const int col = static_cast<int>(idioma);
  // Emptied first so a key without a row reads as empty, not in the previous language.
  for (std::string& s : arrayDeTextos) s.clear();
  for (const tabelas::LinhaDeInterface& l : tabelas::Interface()) {
    int slot = static_cast<int>(l.chave);
    if (slot >= 0 && slot < kSlots) arrayDeTextos[slot] = l.textos[col];
  }
  idiomaAtual = idioma;
}

const std::string& Textos::GetTexto(TextosEnum texto) const {
  static const std::string vazio;
  int slot = static_cast<int>(texto);
  return slot >= 0 && slot < kSlots ? arrayDeTextos[slot] : vazio;
}

std::string Textos::GetTextoReplace(TextosEnum texto, std::string_view vl) const {
  return OuNa(SubstituirMarcador(GetTexto(texto), vl));
}

std::string Textos::GetTextoReplace(TextosEnum texto, int vl) const {
  return GetTextoReplace(texto, std::to_string(vl));
}

}  // namespace game
