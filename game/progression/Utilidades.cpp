/*
 * Plays the interface sounds, switches the cursor and formats numbers for every screen. Each sound
 * method goes through Tocar, which loads its clip once, asks PosicaoDosSons where to play and uses
 * either the installed functions or the engine. The clips, the functions and the position source
 * live in one static state.
 */
#include "game/progression/Utilidades.h"

#include <array>
#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/services/Application.h"
#include "game/progression/Opcoes.h"

namespace game {

namespace {
// These values index kSons and both arrays of EstadoAudio, so a new sound goes before NUM_SONS
// with its row at the same place in the table.
enum Som { CLIQUE, ALTERNAR, COMPRAR, EQUIPAR, DESEQUIPAR, ABRIR_FECHAR, NUM_SONS };
struct DefSom {
  const char* caminho;
  float volume;
};
constexpr std::array<DefSom, NUM_SONS> kSons = {{
    {"Audio/Interface/som_de_clique", 0.5f},
    {"Audio/Interface/som_de_alternar_botoes", 1.0f},
    {"Audio/Interface/som_de_comprar", 1.0f},
    {"Audio/Interface/som_de_equipar", 1.0f},
    {"Audio/Interface/som_de_desequipar", 1.0f},
    {"Audio/Interface/abrir_fechar_menu", 1.0f},
}};

struct EstadoAudio {
  std::array<eng::AudioClip*, NUM_SONS> clips{};
  // Tells a clip that failed to load from one not asked for yet; both are null in clips.
  std::array<bool, NUM_SONS> tentou{};
  Utilidades::Carregador carregar;
  Utilidades::Tocador tocar;
  std::function<eng::Vector3()> posicao;
};
EstadoAudio& E() {
  static EstadoAudio e;
  return e;
}

void Tocar(Som s) {
  EstadoAudio& e = E();
  // A missing clip is tried once; the engine has already logged it.
  if (!e.tentou[s]) {
    e.tentou[s] = true;
    e.clips[s] = e.carregar ? e.carregar(kSons[s].caminho) : eng::AudioClip::Load(kSons[s].caminho);
  }
  if (!e.clips[s]) return;
  eng::Vector3 onde = Utilidades::PosicaoDosSons();
  if (e.tocar)
    e.tocar(e.clips[s], onde, kSons[s].volume);
  else
    eng::AudioSource::PlayClipAtPoint(e.clips[s], onde, kSons[s].volume);
}
}  // namespace

void Utilidades::SomDeClique() { Tocar(CLIQUE); }
void Utilidades::SomDeAlternarBotoes() { Tocar(ALTERNAR); }
void Utilidades::SomDeComprar() { Tocar(COMPRAR); }
void Utilidades::SomDeEquipar() { Tocar(EQUIPAR); }
void Utilidades::SomDeDesequipar() { Tocar(DESEQUIPAR); }
void Utilidades::SomDeAbrirFecharMenu() { Tocar(ABRIR_FECHAR); }

// The reset comes first: it drops clips the previous loader gave, and it also clears both
// functions, so it would undo the new ones if it ran last.
void Utilidades::SetAudio(Carregador carregar, Tocador tocar) {
  RestaurarAudio();
  E().carregar = std::move(carregar);
  E().tocar = std::move(tocar);
}

// The position source is not part of this reset.
void Utilidades::RestaurarAudio() {
  E().clips.fill(nullptr);
  E().tentou.fill(false);
  E().carregar = nullptr;
  E().tocar = nullptr;
}

void Utilidades::SetPosicaoDosSons(std::function<eng::Vector3()> fonte) { E().posicao = std::move(fonte); }
eng::Vector3 Utilidades::PosicaoDosSons() {
  if (E().posicao) return E().posicao();
  if (eng::GameObject* cam = eng::GameObject::FindWithTag(kTagDaCamera)) return cam->transform()->position();
  return eng::Vector3{};
}

void Utilidades::OcultarCursor() {
  eng::Cursor::SetVisible(false);
  eng::Cursor::SetLockState(eng::CursorLockMode::Locked);
}

void Utilidades::MostrarCursor() {
  eng::Cursor::SetVisible(true);
  eng::Cursor::SetLockState(eng::CursorLockMode::None);
}

// The separator is text and not one character because the no-break space takes two bytes in UTF-8.
std::string Utilidades::FormatarNumero(long long valor) {
  switch (Opcoes::GetOpcoes().GetIdioma()) {
    case Idioma::PORTUGUESE:
    case Idioma::SPANISH:
    case Idioma::GERMAN:
      return FormatarNumero(valor, ".");
    case Idioma::FRENCH:
      return FormatarNumero(valor, "\u00A0");
    default:
      return FormatarNumero(valor, ",");
  }
}

// A separator goes in wherever a multiple of three digits remains: 1250 has three left after the
// "1" and gives "1,250". The sign is added apart from the padding, so -5 gives "-05".
std::string Utilidades::FormatarNumero(long long valor, std::string_view separador) {
  // Unsigned magnitude, so the most negative value does not overflow.
  unsigned long long mag =
      valor < 0 ? 0ull - static_cast<unsigned long long>(valor) : static_cast<unsigned long long>(valor);
  std::string digitos = std::to_string(mag);
  if (digitos.size() < 2) digitos.insert(0, 1, '0');
  std::string out;
  if (valor < 0) out += '-';
  for (size_t i = 0; i < digitos.size(); ++i) {
    // The test on i keeps a separator from the front of numbers such as 250.
    if (i > 0 && (digitos.size() - i) % 3 == 0) out += separador;
    out += digitos[i];
  }
  return out;
}

}  // namespace game
