/*
 * Shows the profile's records and totals with up to three kept runs, whose replays can be watched
 * or, where supported, downloaded. VincularAoAtivar loads the runs once and clears the previous
 * visit's state, and OnGUI draws from that copy and from playerInfo. Assistir either starts the
 * replay, marked as coming from the stats so that the main menu can reopen them, or sets aviso,
 * which takes the list's place until OK or Back clears it.
 */
#include "game/frontend/GUIMenuStats.h"

#include <charconv>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUISkin.h"
#include "engine/input/Input.h"
#include "engine/services/Application.h"
#include "game/frontend/GUIMenuPlacares.h"
#include "game/localization/Textos.h"
#include "game/online/TextosOnline.h"
#include "game/progression/PlayerInfo.h"
#include "game/replay/ReplayPlayer.h"
#include "game/shared/GUIRects.h"

namespace game {

using eng::GUI;
using eng::Rect;

// Only part of what OnGUI needs: textos comes from VincularAoAtivar, and OnGUI draws nothing until
// both have run.
void GUIMenuStats::Start() {
  guiSkin = eng::GUISkin::Load("Skins/Interface");
  guiRects = GUIRects::GetInstance();
}

void GUIMenuStats::VincularAoAtivar() {
  MenuStats::VincularAoAtivar();
  posicaoDoScroll.y = 0.0f;
  melhores = ReplayStore::Melhores();
  // Cut only when longer, since resizing a shorter list would pad it with empty entries that show
  // up as rows.
  if (melhores.size() > 3) melhores.resize(3);
  aviso.reset();
  deltaScroll = 0.0f;
  textos = &Textos::GetInstance();
}

void GUIMenuStats::Update() {
  if (!eng::Input::GetButtonDown("Back")) return;
  // Back puts the notice away first, as its OK does.
  if (aviso)
    aviso.reset();
  else
    Fechar();
}

// The file is read at the press, so it may have gone or become unreadable since the list was made.
// The log gets the detailed error, the player one of two plain messages; deOutraVersao starts
// false, so any failure not marked as a version mismatch counts as unreadable.
void GUIMenuStats::Assistir(const ReplayStore::Entrada& e) {
  Replay r;
  std::string erro;
  bool deOutraVersao = false;
  if (ReplayStore::Ler(ReplayStore::Caminho(e), r, erro, &deOutraVersao)) {
    ReplayPlayer::Assistir(r, ReplayPlayer::Origem::MENU_STATS);
    return;
  }
  eng::Log::Warning("cannot watch " + e.arquivo + ": " + erro);
  aviso = deOutraVersao ? TextosEnum::REPLAY_OUTRA_VERSAO : TextosEnum::REPLAY_ILEGIVEL;
}

void GUIMenuStats::DesenharAviso() {
  // Inside the stats' box, whose bottom edge is at 926 here.
  GUI::Box(Rect(0, 728, 570, 192), "", "boxBgTransparente");
  // aviso must hold a value here; DesenharMelhores checks it before calling.
  GUI::Label(Rect(20, 738, 530, 104), textos->GetTexto(*aviso), "textoNormalCentro");
  GUI::SetNextControlName("btAvisoReplayOk");
  if (GUI::Button(Rect(190, 848, 190, 62), "OK", "botao")) aviso.reset();
}

void GUIMenuStats::DesenharMelhores() {
  if (aviso) {
    DesenharAviso();
    return;
  }
  if (melhores.empty()) return;
  GUI::Label(Rect(0, 730, 570, 50), textos->GetTexto(TextosEnum::MELHORES_CORRIDAS), "textoMedioGrandeCentro");
  GUI::Box(Rect(0, 781, 570, 2), "", "tracejado");
  for (size_t i = 0; i < melhores.size(); ++i) {
    const ReplayStore::Entrada& e = melhores[i];
    // Rows are 62 apart, so three runs stand at 795, 857 and 919.
    const float y = 795 + 62.0f * static_cast<float>(i);
    const std::string linha = std::to_string(e.pontos) + "  " + std::to_string(e.distancia) + " m";
    GUI::Label(Rect(0, y, 300, 50), linha, "textoMedioGrandeEsquerda");
    // The rows repeat the same buttons, and the row number keeps their identities apart.
    GUI::PushID(static_cast<int>(i));
    GUI::SetNextControlName("btAssistirMelhor" + std::to_string(i));
    // In the browser the file itself is offered for download (elsewhere: --export-replay).
    const bool baixar = eng::Application::CanOfferDownload();
    if (baixar) {
      GUI::SetNextControlName("btBaixarMelhor" + std::to_string(i));
      if (GUI::Button(Rect(300, y - 4, 70, 56), "\xE2\x87\xA9", "botao")) {
        // Binary mode keeps the replay's bytes unchanged. A file that cannot be opened gives an
        // empty string, and then no download is offered.
        std::ifstream f(ReplayStore::Caminho(e), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        if (!bytes.empty()) eng::Application::OfferDownload("zandorinho-" + std::to_string(e.pontos) + ".zrun", bytes);
      }
    }
    if (GUI::Button(Rect(380, y - 4, 190, 56), textos->GetTexto(TextosEnum::ASSISTIR), "botao")) Assistir(e);
    GUI::PopID();
  }
}

void GUIMenuStats::OnGUI() {
  if (!guiRects || !textos || !playerInfo) return;
  GUI::matrix = guiRects->matrix;
  if (guiSkin) GUI::skin = guiSkin;
  GUI::BeginGroup(guiRects->grStats);
  GUI::Box(guiRects->bgBoxMenus, "", "boxBgTransparente");
  GUI::Label(guiRects->lbTituloMenus, textos->GetTexto(TextosEnum::STATUS), "textoGrandeCentro");
  GUI::Box(Rect(271, 246, 434, 4), "", "4x4branco");
  GUI::BeginGroup(Rect(204, 300, 630, 1000));

  const PlayerInfo& p = *playerInfo;
  struct Linha {
    float y;
    TextosEnum nome;
    int valor;
    bool metros;
  };
  // Heights are fixed and relative to the inner group. Each block's first row lies 60 or 65 below
  // its title, and the rows are 60 apart.
  const Linha recordes[] = {{70, TextosEnum::MOEDAS, p.GetMaxMoedas(), false},
                            {130, TextosEnum::ESMERALDAS, p.GetMaxEsmeraldas(), false},
                            {190, TextosEnum::DISTANCIA, p.GetMaxDistancia(), true},
                            {250, TextosEnum::PONTUACAO, p.GetMaxPontos(), false}};
  const Linha totais[] = {{480, TextosEnum::MOEDAS, p.GetMoedasTotais(), false},
                          {540, TextosEnum::ESMERALDAS, p.GetEsmeraldasTotais(), false},
                          {600, TextosEnum::DISTANCIA, p.GetDistanciaTotal(), true},
                          {660, TextosEnum::PONTUACAO, p.GetPontosTotais(), false}};
  // Taking the array by reference fixes the size at four, so a block with another number of rows
  // does not compile.
  auto bloco = [&](float yTitulo, TextosEnum titulo, const Linha(&linhas)[4]) {
    GUI::Label(Rect(0, yTitulo, 570, 50), textos->GetTexto(titulo), "textoMedioGrandeCentro");
    GUI::Box(Rect(0, yTitulo + 51, 570, 2), "", "tracejado");
    for (const Linha& l : linhas) {
      char buf[24];
      // Two bytes are held back for the " m" suffix, so 1250 becomes "1250 m". The longest int
      // takes 11 characters, well within the buffer.
      char* fim = std::to_chars(buf, buf + sizeof(buf) - 2, l.valor).ptr;
      if (l.metros) {
        *fim++ = ' ';
        *fim++ = 'm';
      }
      GUI::Label(Rect(0, l.y, 270, 50), textos->GetTexto(l.nome), "textoMedioGrandeEsquerda");
      // The buffer has no terminating zero, so its length is passed along.
      GUI::Label(Rect(270, l.y, 300, 50), std::string_view(buf, static_cast<size_t>(fim - buf)),
                 "textoMedioGrandeDireita");
      GUI::Box(Rect(0, l.y + 46, 570, 2), "", "tracejado");
    }
  };
  bloco(5, TextosEnum::RECORDES, recordes);
  bloco(420, TextosEnum::HISTORICO, totais);
  // Called inside the inner group, because its coordinates count from there.
  DesenharMelhores();
  GUI::EndGroup();
  // Above the box, level with the back button: the list below keeps its whole height.
  GUI::SetNextControlName("btPlacares");
  // Placed after the inner group closes, so the position is relative to the stats box's group.
  if (GUI::Button(Rect(166, 28, 340, 84), TextoDoOnline(TextoOnline::PLACARES), "botao")) AbrirSocial();
  GUI::EndGroup();
  // Both groups must be closed first, or the back button would be shifted and clipped by them.
  if (BotaoVoltar(*guiRects)) Fechar();
}

}  // namespace game
