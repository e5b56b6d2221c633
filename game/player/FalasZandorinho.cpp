/*
 * Turns requests for a spoken line into at most one clip on a single audio source. Text messages
 * are split into an operation and a kind, the operation decides whether the source may be used
 * now, and ExecutarSom draws and starts the clip. naoInterromper is the shared lock that holds
 * back the immediate requests, while ultimoTocado_ carries the drawn clip back to the caller for
 * the log. The instance slot and the log are static, so the log outlives any one instance.
 */
#include "game/player/FalasZandorinho.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/player/PlayerStatus.h"
#include "game/run/RunHooks.h"

namespace game {

namespace {
// The index is the enum value, since both lookups below cast between the two; a change of order
// here must be matched in TipoDeFalaZandorinho.
constexpr const char* kNomes[kTiposDeFala] = {"PISOU_OBSTACULO",
                                              "FIM_DE_JOGO",
                                              "MORRENDO",
                                              "RIMAR",
                                              "PULAR",
                                              "PEGANDO_MOEDAS",
                                              "BATER",
                                              "REVIVER",
                                              "ESMERALDAS",
                                              "RIMAR_CHEGANDO_DESERTO",
                                              "RIMAR_CHEGANDO_CAVERNA",
                                              "RIMAR_CHEGANDO_RUINAS",
                                              "COLISAO_HORIZONTAL",
                                              "INICIO_PARTIDA",
                                              "SALVOU_LATIFA"};
}  // namespace

// The match is exact, case included: "PULAR" is found, "pular" gives nullopt.
std::optional<TipoDeFalaZandorinho> TipoDeFalaPorNome(std::string_view nome) {
  for (int i = 0; i < kTiposDeFala; ++i)
    if (nome == kNomes[i]) return static_cast<TipoDeFalaZandorinho>(i);
  return std::nullopt;
}

const char* NomeDoTipoDeFala(TipoDeFalaZandorinho t) {
  const int i = static_cast<int>(t);
  return i >= 0 && i < kTiposDeFala ? kNomes[i] : "?";
}

void FalasZandorinho::Awake() { falasZandorinho = this; }

void FalasZandorinho::OnDestroy() {
  // A newer instance may have taken the slot in its own Awake; that one must stay registered.
  if (falasZandorinho.get() == this) falasZandorinho = nullptr;
}

bool FalasZandorinho::Falando() {
  FalasZandorinho* f = GetInstance();
  return f && f->Tocando();
}

bool FalasZandorinho::Tocando() const { return audioSrc && audioSrc->isPlaying(); }

// A ring that overwrites its oldest entry. After 205 requests, slots 0 to 4 hold the newest five
// and ForEachPedido starts at slot 5, the oldest. Only the pointers op and tipo are kept, so
// callers must pass strings that live on, such as literals, not pieces of a message.
void FalasZandorinho::Registrar(const char* op, const char* tipo, const eng::AudioClip* clip) {
  pedidos_[totalPedidos_ % kPedidosGuardados] = Pedido{eng::Time::time, op, tipo, clip};
  ++totalPedidos_;
}

// True means the message was taken, even if its kind is unknown; false means no colon or an
// unknown operation.
bool FalasZandorinho::ReceiveMessage(std::string_view msg) {
  if (msg == "Rimar") {
    Rimar();
    return true;
  }
  const size_t dois = msg.find(':');
  if (dois == std::string_view::npos) return false;
  // The colon stays with the operation, as the RunHooks constants are compared with it:
  // "Falar:PULAR" gives "Falar:" and "PULAR".
  const std::string_view op = msg.substr(0, dois + 1), nome = msg.substr(dois + 1);
  const bool conhecida =
      op == RunHooks::kFalar || op == RunHooks::kFalarImediatamente || op == RunHooks::kFalarSemInterrupcoes;
  if (!conhecida) return false;
  const auto tipo = TipoDeFalaPorNome(nome);
  if (!tipo) {
    // A kind nobody recorded: nothing is said, but the request shows in the report.
    Registrar(op == RunHooks::kFalar                ? "Falar"
              : op == RunHooks::kFalarImediatamente ? "FalarImediatamente"
                                                    : "FalarSemInterrupcoes",
              nullptr, nullptr);
    return true;
  }
  if (op == RunHooks::kFalar)
    Falar(*tipo);
  else if (op == RunHooks::kFalarImediatamente)
    FalarImediatamente(*tipo);
  else
    StartCoroutine(FalarSemInterrupcoes(*tipo));
  return true;
}

void FalasZandorinho::Falar(TipoDeFalaZandorinho tipo, float volume) {
  // Cleared first, so a request turned away because a line is playing is logged with no clip
  // instead of the previous one.
  ultimoTocado_ = nullptr;
  if (!Tocando()) ExecutarSom(tipo, volume);
  Registrar("Falar", NomeDoTipoDeFala(tipo), ultimoTocado_);
}

void FalasZandorinho::FalarImediatamente(TipoDeFalaZandorinho tipo) {
  ultimoTocado_ = nullptr;
  if (!naoInterromper) ExecutarSom(tipo, 1.0f);
  Registrar("FalarImediatamente", NomeDoTipoDeFala(tipo), ultimoTocado_);
}

void FalasZandorinho::FalarImediatamenteSomEspecifico(eng::AudioClip* som) {
  ultimoTocado_ = nullptr;
  if (!naoInterromper) ExecutarSomEspecifico(som);
  Registrar("FalarImediatamenteSomEspecifico", nullptr, ultimoTocado_);
}

// The lock is raised even when a line is already playing: nothing new starts then, and the running
// line is the one shielded for kProtecao seconds.
eng::Rotina FalasZandorinho::FalarSemInterrupcoes(TipoDeFalaZandorinho tipo) {
  naoInterromper = true;
  ultimoTocado_ = nullptr;
  if (!Tocando()) ExecutarSom(tipo, 1.0f);
  Registrar("FalarSemInterrupcoes", NomeDoTipoDeFala(tipo), ultimoTocado_);
  co_await eng::Esperar(kProtecao);
  naoInterromper = false;
}

void FalasZandorinho::Rimar() {
  FalasZandorinho* f = GetInstance();
  if (!f) return;
  // Range excludes its upper bound, so this is an even chance of 0 or 1. On the three rides below
  // about half the rhymes are dropped; elsewhere each one goes on to Falar, which still needs
  // silence.
  if (eng::Random::Range(0, 2) == 1) {
    // Rides that roar or whoosh drown a rhyme out.
    PlayerStatus* ps = PlayerStatus::GetInstance();
    const std::string_view pc = ps ? std::string_view(ps->nomeControlador) : std::string_view();
    if (pc == "KibeTunadoController" || pc == "TapeteVoadorController" || pc == "SkateVoadorController") return;
  }
  f->Falar(TipoDeFalaZandorinho::RIMAR);
}

void FalasZandorinho::ExecutarSomEspecifico(eng::AudioClip* som) {
  if (!audioSrc) return;
  audioSrc->Stop();
  audioSrc->SetClip(som);
  if (som) audioSrc->Play();
  ultimoTocado_ = som;
}

void FalasZandorinho::ExecutarSom(TipoDeFalaZandorinho tipo, float volume) {
  if (!audioSrc) return;
  // Stopping comes before the draw, so a request that draws no clip still ends the line that was
  // playing.
  audioSrc->Stop();
  audioSrc->SetVolume(volume);
  eng::AudioClip* clip = Escolher(tipo);
  audioSrc->SetClip(clip);
  // No clip (an empty list, a kind without lines, the three in four silent landings): the
  // source stays stopped.
  if (clip) audioSrc->Play();
  ultimoTocado_ = clip;
}

eng::AudioClip* FalasZandorinho::Escolher(TipoDeFalaZandorinho tipo) const {
  // The draw gives 0 to 3 and only 1 goes on, a chance of one in four.
  if (tipo == TipoDeFalaZandorinho::PISOU_OBSTACULO && eng::Random::Range(0, 4) != 1) return nullptr;
  const Clips* lista = ListaDe(tipo);
  return lista ? SorteiaFala(*lista) : nullptr;
}

eng::AudioClip* FalasZandorinho::SorteiaFala(const Clips& lista) {
  if (lista.empty()) return nullptr;
  // With three clips the index is 0, 1 or 2; the empty list is turned away above because it has no
  // valid index.
  return lista[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(lista.size())))];
}

const FalasZandorinho::Clips* FalasZandorinho::ListaDe(TipoDeFalaZandorinho tipo) const {
  using T = TipoDeFalaZandorinho;
  switch (tipo) {
    case T::PISOU_OBSTACULO:
      return &pisouNoObstaculo;
    case T::FIM_DE_JOGO:
      return &fimDeJogo;
    case T::MORRENDO:
      return &morrendo;
    case T::PULAR:
      return &pular;
    case T::PEGANDO_MOEDAS:
      return &pegandoMoedas;
    case T::BATER:
      return &bater;
    case T::REVIVER:
      return &reviver;
    case T::ESMERALDAS:
      return &pegarEsmeraldas;
    case T::RIMAR_CHEGANDO_DESERTO:
      return &chegouDeserto;
    case T::RIMAR_CHEGANDO_CAVERNA:
      return &chegouCaverna;
    case T::COLISAO_HORIZONTAL:
      return &colisaoHorizontal;
    case T::INICIO_PARTIDA:
      return &inicioPartida;
    case T::SALVOU_LATIFA:
      return &salvouLatifa;
    case T::RIMAR:
    case T::RIMAR_CHEGANDO_RUINAS:
      break;
  }
  return nullptr;
}

}  // namespace game
