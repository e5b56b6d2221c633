/*
 * Chooses, plays, subtitles and logs the character's spoken lines through one audio source. A
 * request arrives with a mode, which decides whether it may speak now; ExecutarSom then stops the
 * source, draws a clip and plays it. The request methods clear ultimoTocado_ first and log it
 * afterwards, so a refused or silent request is recorded without a clip. Subtitles are derived
 * from the clip playing at that moment, not from the request, and the protection flag
 * naoInterromper is shared by the modes that can cut a line.
 */
#include "game/player/FalasZandorinho.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUISkin.h"
#include "game/localization/TabelasDeTextos.h"
#include "game/player/PlayerStatus.h"
#include "game/player/TabelaDeTransportes.h"
#include "game/progression/Conforto.h"
#include "game/progression/Opcoes.h"
#include "game/shared/GUIRects.h"

namespace game {

namespace {
// Indexed by the enum's numeric value, so the names must stay in the enum's order.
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

const char* NomeDoTipoDeFala(TipoDeFalaZandorinho t) {
  const int i = static_cast<int>(t);
  return i >= 0 && i < kTiposDeFala ? kNomes[i] : "?";
}

void FalasZandorinho::Awake() { falasZandorinho = this; }

void FalasZandorinho::OnDestroy() {
  // Clears the instance only if it is still this one. When a new voice wakes before the old one is
  // destroyed, the new one stays registered.
  if (falasZandorinho.get() == this) falasZandorinho = nullptr;
}

bool FalasZandorinho::Falando() {
  FalasZandorinho* f = GetInstance();
  return f && f->Tocando();
}

bool FalasZandorinho::Tocando() const { return audioSrc && audioSrc->isPlaying(); }

// The text is looked up by the playing clip's path, so a line played as a specific clip can have a
// subtitle too.
std::string FalasZandorinho::LegendaAtual() const {
  if (!Conforto::Get().legendas || !Tocando()) return {};
  const eng::AudioClip* c = audioSrc->clip();
  if (!c) return {};
  const char* t = tabelas::LegendaDe(c->path(), Opcoes::GetOpcoes().GetIdioma());
  return t ? std::string(t) : std::string();
}

void FalasZandorinho::OnGUI() {
  const std::string texto = LegendaAtual();
  if (texto.empty()) return;
  GUIRects* r = GUIRects::GetInstance();
  if (!r) return;
  if (!skin_) skin_ = eng::GUISkin::Load("Skins/Interface");
  eng::GUI::matrix = r->matrix;
  if (skin_) eng::GUI::skin = skin_;
  // Over a dark band and outlined, low on the screen where the track is plain ground.
  eng::GUI::Box(r->lbLegenda, "", "boxBgTransparente");
  eng::GUI::Label(r->lbLegenda, texto, "textoMedioGrandeCentro");
}

void FalasZandorinho::Registrar(const char* op, const char* tipo, const eng::AudioClip* clip) {
  // A ring buffer: the running total picks the slot, so request number 201 (total 200) overwrites
  // slot 0. After 203 requests the oldest kept one is in slot 3, where ForEachPedido starts
  // reading.
  pedidos_[totalPedidos_ % kPedidosGuardados] = Pedido{eng::Time::time, op, tipo, clip};
  ++totalPedidos_;
}

bool FalasZandorinho::Pedir(eng::GameObject* alvo, ModoDeFala modo, TipoDeFalaZandorinho tipo) {
  if (!alvo || alvo->destroying()) return false;
  bool atendido = false;
  // By index, like a message to every component of the object: a line may add components.
  for (size_t i = 0; i < alvo->components().size(); ++i) {
    auto* f = dynamic_cast<FalasZandorinho*>(alvo->components()[i].get());
    if (!f || f->destroying()) continue;
    f->Pedir(modo, tipo);
    // True means a voice component received the request, not that a line was heard: it may have
    // been busy, protected or drawn silence.
    atendido = true;
  }
  return atendido;
}

void FalasZandorinho::Pedir(ModoDeFala modo, TipoDeFalaZandorinho tipo) {
  switch (modo) {
    case ModoDeFala::Educado:
      Falar(tipo);
      break;
    case ModoDeFala::Imediato:
      FalarImediatamente(tipo);
      break;
    case ModoDeFala::SemInterrupcoes:
      StartCoroutine(FalarSemInterrupcoes(tipo));
      break;
  }
}

void FalasZandorinho::Falar(TipoDeFalaZandorinho tipo, float volume) {
  ultimoTocado_ = nullptr;
  // A polite request is dropped, not queued, when a line is playing.
  if (!Tocando()) ExecutarSom(tipo, volume);
  Registrar("Falar", NomeDoTipoDeFala(tipo), ultimoTocado_);
}

void FalasZandorinho::FalarImediatamente(TipoDeFalaZandorinho tipo) {
  ultimoTocado_ = nullptr;
  // During the protection the request is dropped, though it still appears in the log.
  if (!naoInterromper) ExecutarSom(tipo, 1.0f);
  Registrar("FalarImediatamente", NomeDoTipoDeFala(tipo), ultimoTocado_);
}

void FalasZandorinho::FalarImediatamenteSomEspecifico(eng::AudioClip* som) {
  ultimoTocado_ = nullptr;
  if (!naoInterromper) ExecutarSomEspecifico(som);
  Registrar("FalarImediatamenteSomEspecifico", nullptr, ultimoTocado_);
}

eng::Rotina FalasZandorinho::FalarSemInterrupcoes(TipoDeFalaZandorinho tipo) {
  // The flag goes up before the line is tried. If another line is already playing, the new one is
  // not said, but the current one is shielded from the immediate requests for the same 5 seconds.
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
  // The upper bound is excluded, so this draws 0 or 1. On 1 a ride marked abafaRima cancels the
  // request; on 0 the ride is not looked at, so a loud ride blocks about half of the requests.
  if (eng::Random::Range(0, 2) == 1) {
    // Rides that roar or whoosh drown a rhyme out.
    PlayerStatus* ps = PlayerStatus::GetInstance();
    const std::string_view pc = ps ? std::string_view(ps->nomeControlador) : std::string_view();
    if (const LinhaDeTransporte* l = TabelaDeTransportes::Por(pc); l && l->abafaRima) return;
  }
  f->Falar(TipoDeFalaZandorinho::RIMAR);
}

void FalasZandorinho::ExecutarSomEspecifico(eng::AudioClip* som) {
  if (!audioSrc) return;
  audioSrc->Stop();
  audioSrc->SetVolume(Conforto::Get().vozes ? volumeDaFala_ : 0.0f);
  audioSrc->SetClip(som);
  // A null clip still cuts the current line and leaves silence, because Stop has already run.
  if (som) audioSrc->Play();
  ultimoTocado_ = som;
}

void FalasZandorinho::ExecutarSom(TipoDeFalaZandorinho tipo, float volume) {
  if (!audioSrc) return;
  // Stops before the draw, so the current line is cut even when the draw gives no clip.
  audioSrc->Stop();
  volumeDaFala_ = volume;
  // A muted voice still plays its line, silent, so the subtitle keeps its timing.
  audioSrc->SetVolume(Conforto::Get().vozes ? volume : 0.0f);
  eng::AudioClip* clip = Escolher(tipo);
  audioSrc->SetClip(clip);
  // No clip (an empty list, a kind without lines, the three in four silent landings): the
  // source stays stopped.
  if (clip) audioSrc->Play();
  ultimoTocado_ = clip;
}

eng::AudioClip* FalasZandorinho::Escolher(TipoDeFalaZandorinho tipo) const {
  // Draws 0 to 3 and speaks only on 1, so 0, 2 and 3 stay silent. The draw comes before the list
  // is looked up and affects this kind alone.
  if (tipo == TipoDeFalaZandorinho::PISOU_OBSTACULO && eng::Random::Range(0, 4) != 1) return nullptr;
  const Clips* lista = ListaDe(tipo);
  return lista ? SorteiaFala(*lista) : nullptr;
}

eng::AudioClip* FalasZandorinho::SorteiaFala(const Clips& lista) {
  if (lista.empty()) return nullptr;
  // The excluded upper bound keeps the index inside the list: three clips give 0, 1 or 2. The
  // empty case has to return earlier, as there is no index to draw.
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
    // These kinds have no list, so Escolher returns null and ExecutarSom leaves the source
    // stopped. A value outside the enum ends the same way.
    case T::RIMAR:
    case T::RIMAR_CHEGANDO_RUINAS:
      break;
  }
  return nullptr;
}

}  // namespace game
