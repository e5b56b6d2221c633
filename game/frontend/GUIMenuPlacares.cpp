/*
 * Runs the online menu's three pages: the leaderboards, the account and the keypad for typing a
 * code. AbrirPagina switches between them and prepares what the new page needs; Update handles
 * keyboard and gamepad, and OnGUI draws the page in pagina_ and handles the pointer. Requests go
 * to ServicoOnline without waiting, and its state is read again in later frames to show loading,
 * failure or the answer. The names in foco_ link the drawn buttons to the gamepad, whose Submit is
 * matched by name in Update.
 */
#include "game/frontend/GUIMenuPlacares.h"

#include <cstring>
#include <string>

#include "engine/gui/GUI.h"
#include "engine/gui/GUISkin.h"
#include "engine/input/Input.h"
#include "game/frontend/GUIGamepad.h"
#include "game/frontend/GUIMenuStats.h"
#include "game/localization/Textos.h"
#include "game/online/ServicoOnline.h"
#include "game/online/TextosOnline.h"
#include "game/progression/GameInfo.h"
#include "game/progression/Utilidades.h"
#include "game/shared/EstadoDaFrente.h"
#include "game/shared/GUIRects.h"

namespace game {

using eng::GUI;
using eng::Rect;

namespace {
// Captions of the tabs by tab number. The same number picks the board in ServicoOnline::kPlacares,
// and TrocarAba wraps at the same five.
constexpr TextoOnline kAbas[5] = {TextoOnline::MELHOR_PONTUACAO, TextoOnline::MELHOR_DISTANCIA,
                                  TextoOnline::PONTUACAO_TOTAL, TextoOnline::DISTANCIA_TOTAL, TextoOnline::HOJE};
// Tabs 1 and 3 hold distances: a value of 1250 reads "1250 m" there and "1250" on the others.
bool EmMetros(int aba) { return aba == 1 || aba == 3; }
std::string Valor(long long v, int aba) { return std::to_string(v) + (EmMetros(aba) ? " m" : ""); }
std::string Carregando() { return Textos::GetInstance().GetTexto(TextosEnum::FR024) + "..."; }

// "#" in a text replaced by `valor`.
std::string Com(TextoOnline t, const std::string& valor) {
  // Replaces the first "#" alone; a text without one comes back unchanged.
  std::string s = TextoDoOnline(t);
  if (const size_t i = s.find('#'); i != std::string::npos) s.replace(i, 1, valor);
  return s;
}

// The character comes last, as in "btTecla_A", because Update reads it back from the end of the
// name when the gamepad presses the key.
std::string NomeDaTecla(char c) { return std::string("btTecla_") + c; }

bool Focado(const char* nome) { return GameInfo::UtilizandoGamepad() && GUIGamepad::GetBotaoAtivo() == nome; }

// A button with the gamepad's highlight behind it when it has the focus.
bool Botao(const Rect& r, const std::string& texto, const char* nome, const char* estilo = "botao") {
  // The highlight stands out 6 units at the sides and 4 above and below, and is drawn first so
  // that the button covers its middle.
  if (Focado(nome)) GUI::Box(Rect(r.x - 6, r.y - 4, r.width + 12, r.height + 8), "", "bgSelecaoIdioma");
  GUI::SetNextControlName(nome);
  return GUI::Button(r, texto, estilo);
}

// What the service last answered, in the player's words; empty when there is nothing to say.
std::string TextoDoResultado(ServicoOnline::Resultado r) {
  using R = ServicoOnline::Resultado;
  switch (r) {
    case R::LIGADO:
      return Com(TextoOnline::LIGADO, ServicoOnline::Get().Nome());
    case R::CODIGO_ERRADO:
      return TextoDoOnline(TextoOnline::CODIGO_ERRADO);
    case R::AMIGO_ADICIONADO:
      return TextoDoOnline(TextoOnline::AMIGO_ADICIONADO);
    case R::AMIGO_DESCONHECIDO:
      return TextoDoOnline(TextoOnline::AMIGO_DESCONHECIDO);
    case R::SEM_RESPOSTA:
      return TextoDoOnline(TextoOnline::SERVICO_SEM_RESPOSTA);
    case R::NENHUM:
      // Leaves the switch for the empty text, which the pages take as no message to draw.
      break;
  }
  return "";
}
}  // namespace

void GUIMenuPlacares::Start() {
  guiSkin = eng::GUISkin::Load("Skins/Interface");
  guiRects = GUIRects::GetInstance();
}

// Opening lands on the leaderboards, whichever page was left. The tab and the view are not reset
// here, and AbrirPagina asks for their board again.
void GUIMenuPlacares::OnEnable() {
  SubMenuPrincipal::OnEnable();
  EstadoDaFrente::Abrir("leaderboards");
  AbrirPagina(Pagina::PLACARES);
}

void GUIMenuPlacares::OnDisable() {
  EstadoDaFrente::Fechar("leaderboards");
  SubMenuPrincipal::OnDisable();
}

// The double remainder wraps negative numbers as well: -1 gives 4 and 5 gives 0. The board is
// requested even when the tab stays the same, which TrocarVista relies on.
void GUIMenuPlacares::TrocarAba(int nova) {
  aba = (nova % 5 + 5) % 5;
  ServicoOnline::Get().PedirPlacar(ServicoOnline::kPlacares[aba], amigos);
}

void GUIMenuPlacares::TrocarVista(bool paraAmigos) {
  amigos = paraAmigos;
  TrocarAba(aba);
}

// Going to the keypad needs entrada_ set beforehand, since it decides what Confirmar does with the
// code.
void GUIMenuPlacares::AbrirPagina(Pagina p) {
  ServicoOnline& s = ServicoOnline::Get();
  // Back from the keypad, what the service said about the code stays in view; elsewhere it goes.
  if (!(p == Pagina::CONTA && pagina_ == Pagina::CODIGO)) s.LimparResultado();
  // Set after the check above, which needs the page being left, and before AtualizarFoco, which
  // reads the new one.
  pagina_ = p;
  EstadoDaFrente::Get().page = static_cast<int>(p);
  if (p == Pagina::PLACARES) TrocarAba(aba);
  if (p == Pagina::CONTA) s.PedirAmigos();
  if (p == Pagina::CODIGO) {
    // A code typed on an earlier visit is not kept.
    codigo_.clear();
  }
  AtualizarFoco();
  GUIGamepad::arrayBotoesDisponiveis = foco_;
  GUIGamepad::ZerarIndice();
}

// The names must match those given to the buttons when drawn and those compared in Update. On the
// account page the list depends on the sign-in, and is empty while signing in or signed out.
void GUIMenuPlacares::AtualizarFoco() {
  foco_.clear();
  const ServicoOnline& s = ServicoOnline::Get();
  switch (pagina_) {
    case Pagina::PLACARES:
      foco_ = {"btVistaPerto", "btVistaAmigos", "btConta"};
      break;
    case Pagina::CONTA:
      if (s.Conectado())
        foco_ = {"btNovoCodigo", "btDigitarCodigo", "btAdicionarAmigo"};
      else if (s.SemResposta())
        foco_ = {"btTentarDeNovo"};
      break;
    case Pagina::CODIGO:
      // The keys keep the order in which DesenharCodigo lays them out, so that a step of eight in
      // this list is one row on the screen.
      for (const char* c = kAlfabeto; *c; ++c) foco_.push_back(NomeDaTecla(*c));
      foco_.push_back("btApagar");
      foco_.push_back("btConfirmar");
      break;
  }
}

void GUIMenuPlacares::Digitar(char c) {
  // The test for '\0' is needed because strchr also finds the terminator. Typing past the full
  // length is ignored.
  if (codigo_.size() >= kTamanhoDoCodigo || !std::strchr(kAlfabeto, c) || c == '\0') return;
  codigo_.push_back(c);
  // The last answer was about the code before this change, so its message goes away.
  ServicoOnline::Get().LimparResultado();
}

void GUIMenuPlacares::Apagar() {
  if (!codigo_.empty()) codigo_.pop_back();
  ServicoOnline::Get().LimparResultado();
}

// Does nothing until the code is complete and the service is free, which also stops a second send
// while the first is pending. The code stays in place, so after an error it can be corrected; the
// answer is picked up by Update.
void GUIMenuPlacares::Confirmar() {
  ServicoOnline& s = ServicoOnline::Get();
  if (codigo_.size() != kTamanhoDoCodigo || s.Trabalhando()) return;
  Utilidades::SomDeClique();
  if (entrada_ == Entrada::LIGACAO)
    s.Vincular(codigo_);
  else
    s.AdicionarAmigo(codigo_);
}

// One step back each time: from the keypad to the account, from there to the leaderboards, and
// then out of the menu.
void GUIMenuPlacares::Voltar() {
  Utilidades::SomDeClique();
  if (pagina_ == Pagina::CODIGO)
    AbrirPagina(Pagina::CONTA);
  else if (pagina_ == Pagina::CONTA)
    AbrirPagina(Pagina::PLACARES);
  else
    Fechar();
}

void GUIMenuPlacares::Fechar() {
  Utilidades::SomDeClique();
  // This menu is switched off before the one to return to is switched on. With voltarPara unset
  // nothing else is opened.
  SetEnabled(false);
  if (voltarPara) voltarPara->SetEnabled(true);
}

void GUIMenuPlacares::Update() {
  ServicoOnline& s = ServicoOnline::Get();
  // The code was taken: the account page says so.
  using R = ServicoOnline::Resultado;
  // An error leaves the player on the keypad with the code still there. On success AbrirPagina
  // keeps the result, since it goes from the keypad to the account, and the message appears there.
  if (pagina_ == Pagina::CODIGO && (s.UltimoResultado() == R::LIGADO || s.UltimoResultado() == R::AMIGO_ADICIONADO)) {
    AbrirPagina(Pagina::CONTA);
    return;
  }
  // The account page's buttons change with the sign-in: the gamepad follows.
  if (pagina_ == Pagina::CONTA) {
    // The list is made anew each frame on this page, but the focus goes back to the first button
    // only when the list has changed, as when the sign-in completes.
    std::vector<std::string> antes = foco_;
    AtualizarFoco();
    if (antes != foco_) {
      GUIGamepad::arrayBotoesDisponiveis = foco_;
      GUIGamepad::ZerarIndice();
    }
  }
  if (pagina_ == Pagina::CODIGO) {
    // Typed on a keyboard: the code's letters and digits, Backspace erases, Return sends.
    if (eng::Input::GetKeyDown(eng::KeyCode::Backspace)) {
      Apagar();
      return;
    }
    // Goes through the key codes and keeps the ones whose name is a single character: "A" passes,
    // "Backspace" does not. Digitar then drops characters outside the code's alphabet.
    for (int k = 1; k < static_cast<int>(eng::KeyCode::Count); ++k) {
      const auto kc = static_cast<eng::KeyCode>(k);
      const char* nome = eng::KeyCodeName(kc);
      if (nome && nome[0] && !nome[1] && eng::Input::GetKeyDown(kc)) Digitar(nome[0]);
    }
    // With a gamepad in use, confirming is left to the Submit branch below, which goes by the
    // focused button.
    if (eng::Input::GetKeyDown(eng::KeyCode::Return) && !GameInfo::UtilizandoGamepad()) {
      Confirmar();
      return;
    }
  }
  if (eng::Input::GetButtonDown("Back")) {
    Voltar();
    return;
  }
  if (GameInfo::UtilizandoGamepad()) {
    // Restores this menu's names if the shared list holds something else.
    if (GUIGamepad::arrayBotoesDisponiveis != foco_) {
      GUIGamepad::arrayBotoesDisponiveis = foco_;
      GUIGamepad::ZerarIndice();
    }
    if (pagina_ == Pagina::CODIGO && !foco_.empty()) {
      // The keypad is a grid of eight columns: up and down move a row.
      const int n = static_cast<int>(foco_.size());
      if (eng::Input::GetButtonDown("Horizontal"))
        GUIGamepad::AlternarBotaoAtivo(eng::Input::GetAxis("Horizontal") > 0 ? 1 : -1);
      if (eng::Input::GetButtonDown("Vertical")) {
        // Up is eight back and down eight forward, wrapping through the whole list. With 34
        // entries, up from index 3 gives -5, which becomes 29.
        const int passo = eng::Input::GetAxis("Vertical") > 0 ? -8 : 8;
        GUIGamepad::SetIndice(((GUIGamepad::GetIndice() + passo) % n + n) % n);
      }
    } else {
      // The other pages move the focus with "Vertical" alone, which leaves "Horizontal" free to
      // change the tab.
      GUIGamepad::GetVerticalInput();
    }
    if (eng::Input::GetButtonDown("Submit")) {
      // A copy, because GetBotaoAtivo returns a reference to the shared name and AbrirPagina moves
      // the focus. Without it, opening the account could make the following tests match the new
      // page's first button in the same press.
      const std::string bt = GUIGamepad::GetBotaoAtivo();
      if (bt == "btVistaPerto") TrocarVista(false);
      if (bt == "btVistaAmigos") TrocarVista(true);
      if (bt == "btConta") AbrirPagina(Pagina::CONTA);
      if (bt == "btNovoCodigo") s.PedirCodigoDeLigacao();
      if (bt == "btDigitarCodigo" || bt == "btAdicionarAmigo") {
        // Must be set before the page opens, as the two buttons lead to the same keypad.
        entrada_ = bt == "btDigitarCodigo" ? Entrada::LIGACAO : Entrada::AMIGO;
        AbrirPagina(Pagina::CODIGO);
      }
      if (bt == "btTentarDeNovo") s.Entrar();
      // True when the name begins with the prefix; its last character is the one to type.
      if (bt.rfind("btTecla_", 0) == 0) Digitar(bt.back());
      if (bt == "btApagar") Apagar();
      if (bt == "btConfirmar") Confirmar();
      // A Submit press uses up the frame, so the tab cannot change with it.
      return;
    }
  }
  if (pagina_ == Pagina::PLACARES && eng::Input::GetButtonDown("Horizontal"))
    TrocarAba(aba + (eng::Input::GetAxis("Horizontal") > 0 ? 1 : -1));
}

void GUIMenuPlacares::OnGUI() {
  if (!guiRects) return;
  GUI::matrix = guiRects->matrix;
  if (guiSkin) GUI::skin = guiSkin;
  GUI::BeginGroup(guiRects->grStats);
  GUI::Box(guiRects->bgBoxMenus, "", "boxBgTransparente");
  // A button inside a page may change pagina_ during the pass. The new page is drawn from the next
  // pass on, while the group opened above is still closed below.
  switch (pagina_) {
    case Pagina::PLACARES:
      DesenharPlacares();
      break;
    case Pagina::CONTA:
      DesenharConta();
      break;
    case Pagina::CODIGO:
      DesenharCodigo();
      break;
  }
  GUI::EndGroup();
  if (BotaoVoltar(*guiRects)) Voltar();
}

void GUIMenuPlacares::DesenharPlacares() {
  ServicoOnline& s = ServicoOnline::Get();
  GUI::Label(guiRects->lbTituloMenus, TextoDoOnline(TextoOnline::PLACARES), "textoGrandeCentro");
  GUI::Box(Rect(271, 246, 434, 4), "", "4x4branco");
  // Above the box, level with the back button, as the stats menu's way here.
  if (Botao(Rect(166, 28, 400, 84), TextoDoOnline(TextoOnline::CONTA), "btConta")) {
    Utilidades::SomDeClique();
    AbrirPagina(Pagina::CONTA);
    // The page has changed, so the rest of this one is not drawn. No group has been opened here
    // yet, so there is none to close.
    return;
  }

  // The tabs: two rows, the daily run's alone below the four boards.
  for (int i = 0; i < 5; ++i) {
    // The four boards form a grid: tab 3 is in the second column and row, at 490, 340. The fifth
    // tab is centred under them, with its middle at 486.
    const Rect r = i < 4 ? Rect(178 + (i % 2) * 312, 262 + (i / 2) * 78, 304, 72) : Rect(334, 418, 304, 72);
    if (i == aba) GUI::Box(Rect(r.x - 6, r.y - 4, r.width + 12, r.height + 8), "", "bgSelecaoIdioma");
    GUI::SetNextControlName(std::string("btPlacar") + std::to_string(i));
    // The button is called before the test on i, so it exists in every pass. A click on the open
    // tab does nothing and sends no request.
    if (GUI::Button(r, TextoDoOnline(kAbas[i]), "botao") && i != aba) {
      Utilidades::SomDeClique();
      TrocarAba(i);
    }
    if (i == aba) GUI::Box(Rect(r.x + 16, r.y + r.height + 2, r.width - 32, 5), "", "4x4branco");
  }
  // The two views of a board: around me, or among friends.
  for (int v = 0; v < 2; ++v) {
    const Rect r(178 + v * 312, 506, 304, 62);
    // True for the view now shown. It picks the style and keeps a click on that view from
    // requesting the board again.
    const bool ativa = amigos == (v == 1);
    const char* nome = v == 0 ? "btVistaPerto" : "btVistaAmigos";
    if (Botao(r, TextoDoOnline(v == 0 ? TextoOnline::VISTA_PERTO : TextoOnline::VISTA_AMIGOS), nome,
              ativa ? "botaoSelecionado" : "botao") &&
        !ativa) {
      Utilidades::SomDeClique();
      TrocarVista(v == 1);
    }
  }

  GUI::BeginGroup(Rect(204, 584, 570, 640));
  // Read after the tabs and views, so a click in this pass already shows the new choice. The
  // states below are tested in order: signed out, failed, still loading, and then the board
  // itself.
  const ServicoOnline::Placar& p = s.GetPlacar(ServicoOnline::kPlacares[aba], amigos);
  if (!s.Conectado()) {
    GUI::Label(Rect(0, 80, 570, 200),
               TextoDoOnline(s.Trabalhando()   ? TextoOnline::PLACARES
                             : s.SemResposta() ? TextoOnline::SERVICO_SEM_RESPOSTA
                                               : TextoOnline::DESCONECTADO),
               "textoMedioGrandeCentro");
    // Goes below the title chosen above, so signing in reads as loading and not as an error.
    if (s.Trabalhando()) GUI::Label(Rect(0, 160, 570, 60), Carregando(), "textoMedioGrandeCentro");
  } else if (p.falhou) {
    GUI::Label(Rect(0, 80, 570, 200), TextoDoOnline(TextoOnline::SEM_RESPOSTA), "textoMedioGrandeCentro");
  } else if (!p.carregado) {
    GUI::Label(Rect(0, 80, 570, 60), Carregando(), "textoMedioGrandeCentro");
  } else {
    GUI::Label(Rect(0, 0, 570, 50),
               p.meuRank
                   ? TextoDoOnline(TextoOnline::SEU_RANK) + std::to_string(*p.meuRank) + "   " + Valor(p.meuValor, aba)
                   : TextoDoOnline(TextoOnline::SEM_RANK),
               "textoMedioGrandeCentro");
    GUI::Box(Rect(0, 52, 570, 2), "", "tracejado");
    float y = 60;
    for (const ServicoOnline::Linha& l : p.linhas) {
      // Rows start at 60 and are 48 apart, so the eleventh is at 540 and still drawn. It ends at
      // 586, above the line for the queue at 596.
      if (y > 540) break;
      if (l.eu) GUI::Box(Rect(-10, y - 2, 590, 48), "", "bgSelecaoIdioma");
      GUI::Label(Rect(0, y, 110, 46), std::to_string(l.rank) + ".", "textoMedioGrandeEsquerda");
      GUI::Label(Rect(100, y, 280, 46), l.nome, "textoMedioGrandeEsquerda");
      GUI::Label(Rect(350, y, 220, 46), Valor(l.valor, aba), "textoMedioGrandeDireita");
      y += 48;
    }
    // The friends view with nobody but me: how to get friends onto it.
    if (amigos && p.linhas.size() <= 1)
      GUI::Label(Rect(0, y + 10, 570, 90), TextoDoOnline(TextoOnline::SEM_AMIGOS), "textoComum30centro");
  }
  // Shown in whatever state the board is, also when signed out, as long as something waits to be
  // sent.
  if (const int n = s.NaFila(); n > 0)
    GUI::Label(Rect(0, 596, 570, 40), TextoDoOnline(TextoOnline::NA_FILA) + std::to_string(n), "textoComum30centro");
  GUI::EndGroup();
}

void GUIMenuPlacares::DesenharConta() {
  ServicoOnline& s = ServicoOnline::Get();
  GUI::Label(guiRects->lbTituloMenus, TextoDoOnline(TextoOnline::CONTA), "textoGrandeCentro");
  GUI::Box(Rect(271, 246, 434, 4), "", "4x4branco");
  GUI::BeginGroup(Rect(204, 270, 570, 950));
  if (!s.Conectado()) {
    // Signed out, signing in, or no answer: say which, and offer the retry where it helps.
    if (s.Trabalhando()) {
      GUI::Label(Rect(0, 200, 570, 60), Carregando(), "textoMedioGrandeCentro");
    } else if (s.SemResposta()) {
      GUI::Label(Rect(0, 120, 570, 160), TextoDoOnline(TextoOnline::SERVICO_SEM_RESPOSTA), "textoMedioGrandeCentro");
      if (Botao(Rect(85, 300, 400, 80), TextoDoOnline(TextoOnline::TENTAR_DE_NOVO), "btTentarDeNovo")) {
        Utilidades::SomDeClique();
        s.Entrar();
      }
    } else {
      GUI::Label(Rect(0, 120, 570, 160), TextoDoOnline(TextoOnline::DESCONECTADO), "textoMedioGrandeCentro");
    }
    // The group opened in this function has to be closed on each way out, or the groups would no
    // longer pair up in OnGUI.
    GUI::EndGroup();
    return;
  }
  GUI::Label(Rect(0, 0, 570, 46), TextoDoOnline(TextoOnline::NOME) + s.Nome(), "textoMedioGrandeEsquerda");
  GUI::Label(Rect(0, 48, 570, 46), TextoDoOnline(TextoOnline::SEU_CODIGO_DE_AMIGO) + s.CodigoDeAmigo(),
             "textoMedioGrandeEsquerda");
  GUI::Box(Rect(0, 102, 570, 2), "", "tracejado");

  GUI::Label(Rect(0, 112, 570, 50), TextoDoOnline(TextoOnline::OUTRO_APARELHO), "textoMedioGrandeCentro");
  if (Botao(Rect(0, 168, 570, 72), TextoDoOnline(TextoOnline::GERAR_CODIGO), "btNovoCodigo")) {
    Utilidades::SomDeClique();
    s.PedirCodigoDeLigacao();
  }
  // The code and its minutes appear once the service has issued one; until then the space stays
  // empty.
  if (!s.CodigoDeLigacao().empty()) {
    GUI::Label(Rect(0, 248, 570, 70), s.CodigoDeLigacao(), "textoGrandeCentro");
    GUI::Label(Rect(0, 318, 570, 70), Com(TextoOnline::CODIGO_INFO, std::to_string(s.MinutosDoCodigo())),
               "textoComum30centro");
  }
  if (Botao(Rect(0, 396, 570, 72), TextoDoOnline(TextoOnline::DIGITAR_CODIGO), "btDigitarCodigo")) {
    Utilidades::SomDeClique();
    // Tells the keypad that the code links this player to another device, not to a friend.
    entrada_ = Entrada::LIGACAO;
    AbrirPagina(Pagina::CODIGO);
    GUI::EndGroup();
    return;
  }
  GUI::Box(Rect(0, 482, 570, 2), "", "tracejado");

  GUI::Label(Rect(0, 492, 570, 50), TextoDoOnline(TextoOnline::AMIGOS), "textoMedioGrandeCentro");
  float y = 546;
  if (!s.AmigosCarregados()) {
    GUI::Label(Rect(0, y, 570, 46), Carregando(), "textoComum30centro");
    y += 48;
  } else if (s.Amigos().empty()) {
    GUI::Label(Rect(0, y, 570, 80), TextoDoOnline(TextoOnline::SEM_AMIGOS), "textoComum30centro");
    y += 84;
  } else {
    int mostrados = 0;
    for (const ServicoOnline::Amigo& a : s.Amigos()) {
      // Four friends are listed and the others counted: with six, the line below reads "+2".
      if (++mostrados > 4) break;
      GUI::Label(Rect(0, y, 340, 46), a.nome, "textoMedioGrandeEsquerda");
      GUI::Label(Rect(340, y, 230, 46), a.codigo, "textoMedioGrandeDireita");
      y += 46;
    }
    if (s.Amigos().size() > 4)
      GUI::Label(Rect(0, y, 570, 40), "+" + std::to_string(s.Amigos().size() - 4), "textoComum30centro"), y += 40;
  }
  // The button stays at 740 while the list is short: with no friends y is 630, well above it. A
  // longer list pushes it down.
  if (Botao(Rect(0, std::max(y + 6, 740.0f), 570, 72), TextoDoOnline(TextoOnline::ADICIONAR_AMIGO),
            "btAdicionarAmigo")) {
    Utilidades::SomDeClique();
    entrada_ = Entrada::AMIGO;
    AbrirPagina(Pagina::CODIGO);
    GUI::EndGroup();
    return;
  }
  // Also shows what came of a code typed on the keypad. While a request is running the loading
  // text takes its place.
  const std::string resultado = TextoDoResultado(s.UltimoResultado());
  if (s.Trabalhando())
    GUI::Label(Rect(0, 830, 570, 80), Carregando(), "textoComum30centro");
  else if (!resultado.empty())
    GUI::Label(Rect(0, 830, 570, 80), resultado, "textoComum30centro");
  GUI::EndGroup();
}

// Draws the keypad for both kinds of code; entrada_ chooses the title and the warning, and
// Confirmar the request.
void GUIMenuPlacares::DesenharCodigo() {
  ServicoOnline& s = ServicoOnline::Get();
  GUI::Label(Rect(120, 166, 736, 100),
             TextoDoOnline(entrada_ == Entrada::LIGACAO ? TextoOnline::TITULO_CODIGO_LIGACAO
                                                        : TextoOnline::TITULO_CODIGO_AMIGO),
             "textoMedioGrandeCentro");
  GUI::Box(Rect(271, 246, 434, 4), "", "4x4branco");
  GUI::BeginGroup(Rect(204, 280, 570, 940));
  // The code so far, a line for each letter still to come.
  std::string mostrado;
  // Joins the places with spaces: after typing A and B the line begins "A B _ _".
  for (size_t i = 0; i < kTamanhoDoCodigo; ++i) {
    if (i) mostrado += ' ';
    mostrado += i < codigo_.size() ? codigo_[i] : '_';
  }
  GUI::Box(Rect(40, 0, 490, 96), "", "bgSelecaoIdioma");
  GUI::Label(Rect(40, 12, 490, 72), mostrado, "textoGrandeCentro");

  for (int i = 0; kAlfabeto[i]; ++i) {
    // Eight keys to a row, the same eight as the gamepad's step in Update. Key 10 is in column 2
    // of row 1, at 144, 200.
    const Rect r(2 + (i % 8) * 71.0f, 124 + (i / 8) * 76.0f, 64, 68);
    const char c = kAlfabeto[i];
    const std::string nome = NomeDaTecla(c);
    if (Botao(r, std::string(1, c), nome.c_str())) {
      Utilidades::SomDeClique();
      Digitar(c);
    }
  }
  if (Botao(Rect(0, 444, 278, 80), TextoDoOnline(TextoOnline::APAGAR), "btApagar")) {
    Utilidades::SomDeClique();
    Apagar();
  }
  // The same condition as in Confirmar, used here for the look of the button; a click on the
  // inactive one reaches Confirmar and is ignored there.
  const bool completo = codigo_.size() == kTamanhoDoCodigo && !s.Trabalhando();
  if (Botao(Rect(292, 444, 278, 80), TextoDoOnline(TextoOnline::CONFIRMAR), "btConfirmar",
            completo ? "botaoVerde" : "botaoInativo"))
    Confirmar();

  // The warning concerns linking a device and is left out when adding a friend.
  if (entrada_ == Entrada::LIGACAO)
    GUI::Label(Rect(0, 548, 570, 90), TextoDoOnline(TextoOnline::AVISO_LIGAR), "textoComum30centro");
  // On this page it is in practice an error, since a code that was accepted makes Update move to
  // the account page.
  const std::string resultado = TextoDoResultado(s.UltimoResultado());
  if (s.Trabalhando())
    GUI::Label(Rect(0, 650, 570, 80), Carregando(), "textoMedioGrandeCentro");
  else if (!resultado.empty())
    GUI::Label(Rect(0, 650, 570, 80), resultado, "textoMedioGrandeCentro");
  GUI::EndGroup();
}

}  // namespace game
