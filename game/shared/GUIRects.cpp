/*
 * Fits a 720 x 1280 reference space into the screen less its safe area, and keeps the matrix and
 * the two point conversions in agreement. GetInstance builds the shared layout on first use and
 * checks the screen size on every call; a safe area that changes alone is followed separately.
 * Encaixar sets the unscaled size, then AtualizarMatriz applies the player's factor about the
 * centre of the usable area.
 */
#include "game/shared/GUIRects.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/GUI.h"
#include "engine/services/Application.h"
#include "engine/services/PlayerPrefs.h"

namespace game {

std::unique_ptr<GUIRects>& GUIRects::Instancia() {
  static std::unique_ptr<GUIRects> inst;
  return inst;
}

GUIRects* GUIRects::GetInstance() {
  if (!Instancia()) NewInstance();
  AcompanharTela();
  return Instancia().get();
}

bool GUIRects::AcompanharTela() {
  GUIRects* g = Instancia().get();
  if (!g) return false;
  const float W = static_cast<float>(eng::Screen::width), H = static_cast<float>(eng::Screen::height);
  if (W == g->larguraTela_ && H == g->alturaTela_) return false;
  // The factor the player is choosing (or chose) survives; the rest is the new screen's.
  const float ajuste = g->ajuste;
  // Assigning over the object keeps its address, while the fresh value brings the new fit and the
  // stored factor, or 1 when none is stored.
  if (auto* alto = dynamic_cast<GUIRectsTall*>(g)) *alto = GUIRectsTall();
  // The factor in use may not be stored yet: with 1.2 on trial and 1.0 stored, the rebuild yields
  // 1.0 and this brings back 1.2.
  if (g->ajuste != ajuste) g->AtualizarMatriz(ajuste);
  // GetRatio takes anything below 1 as not yet computed, so without this it would return the old
  // screen's ratio.
  screenRatio = 0.0f;
  screenRatio = GetRatio();
  return true;
}

GUIRects* GUIRects::NewInstance() {
  screenRatio = GetRatio();
  // The previous layout is destroyed here, so pointers to it become invalid; AcompanharTela
  // rebuilds in place instead.
  Instancia() = std::make_unique<GUIRectsTall>();
  return Instancia().get();
}

void GUIRects::Reset() {
  Instancia().reset();
  screenRatio = 0.0f;
}

float GUIRects::GetRatio() {
  if (screenRatio < 1.0f) {
    const float W = static_cast<float>(eng::Screen::width), H = static_cast<float>(eng::Screen::height);
    // A zero-sized screen (a minimised window reporting 0) has no shape: treat it as square.
    float r = (W > 0.0f && H > 0.0f) ? W / H : 1.0f;
    // Both orientations give the same ratio: 720 x 1280 is 0.5625 and turns into about 1.78.
    if (r < 1.0f) r = 1.0f / r;
    screenRatio = r;
  }
  return screenRatio;
}

float GUIRects::LerAjusteArmazenado() {
  if (!eng::PlayerPrefs::IsOpen() || !eng::PlayerPrefs::HasKey(kChaveAjuste)) return 1.0f;
  const float v = eng::PlayerPrefs::GetFloat(kChaveAjuste, 1.0f);
  // A hand-edited or damaged value must not make the whole interface vanish or explode.
  if (!std::isfinite(v) || v < kAjusteMinimo || v > kAjusteMaximo) return 1.0f;
  return v;
}

namespace {
// The screen less the safe area, as x, y, width, height (top-left origin); the whole screen
// when the insets would leave nothing.
eng::Rect AreaUtil(const eng::ScreenInsets& a, float W, float H) {
  const float l = std::max(0.0f, a.left), r = std::max(0.0f, a.right);
  const float t = std::max(0.0f, a.top), b = std::max(0.0f, a.bottom);
  // The limit is half a side: on a screen 1000 high, top and bottom insets adding up to 500
  // discard all four.
  if (l + r >= W * 0.5f || t + b >= H * 0.5f) return {0, 0, W, H};
  return {l, t, W - l - r, H - t - b};
}
bool Iguais(const eng::ScreenInsets& a, const eng::ScreenInsets& b) {
  return a.top == b.top && a.right == b.right && a.bottom == b.bottom && a.left == b.left;
}
}  // namespace

void GUIRects::Encaixar() {
  const float W = static_cast<float>(eng::Screen::width), H = static_cast<float>(eng::Screen::height);
  larguraTela_ = W;
  alturaTela_ = H;
  areaSegura_ = eng::Screen::safeArea;
  const eng::Rect u = AreaUtil(areaSegura_, W, H);
  // The height sets a 9:16 width. An area of 1080 x 2400 asks for 1350 and is cut to 1080 while
  // the height stays 2400, so x scales by 1.5 and y by 1.875.
  w = u.height * 0.5625f;
  if (w > u.width) w = u.width;
  h = u.height;
  offset = {u.x + (u.width - w) * 0.5f, u.y + (u.height - h) * 0.5f, 0.0f};
  const float sx = widthFixo > 0.0f ? w / widthFixo : 1.0f, sy = heightFixo > 0.0f ? h / heightFixo : 1.0f;
  matrix = eng::Matrix4x4::TRS(offset, eng::Quaternion::identity(), {sx, sy, 1.0f});
}

bool GUIRects::SeguirAreaSegura() {
  if (Iguais(areaSegura_, eng::Screen::safeArea)) return false;
  const float a = ajuste;
  Encaixar();
  // Encaixar leaves a matrix without the player's factor, so it has to be applied again on the new
  // fit.
  AtualizarMatriz(a);
  return true;
}

void GUIRects::AcompanharAreaSegura() {
  if (Instancia()) Instancia()->SeguirAreaSegura();
}

void GUIRects::AtualizarMatriz(float vl) {
  // A zero factor would collapse the matrix and a negative one would mirror it, so both count as
  // no adjustment.
  if (!std::isfinite(vl) || vl <= 0.0f) vl = 1.0f;
  ajuste = vl;
  const float W = static_cast<float>(eng::Screen::width), H = static_cast<float>(eng::Screen::height);
  const eng::Rect u = AreaUtil(areaSegura_, W, H);
  // On a 720 x 1280 area a factor of 0.8 draws 576 x 1024 at offset (72, 128). Above 1 the offset
  // turns negative relative to the area and the overflow is shared by both sides.
  offset = {u.x + (u.width - w * vl) * 0.5f, u.y + (u.height - h * vl) * 0.5f, 0.0f};
  matrix = eng::Matrix4x4::TRS(offset, eng::Quaternion::identity(), {w * vl / widthFixo, h * vl / heightFixo, 1.0f});
}

eng::Vector2 GUIRects::ParaTela(eng::Vector2 ref) const {
  // Repeats the offset and scale of the matrix by hand; a change to one must be made in the other,
  // or touches miss what is drawn.
  return {offset.x + ref.x * w * ajuste / widthFixo, offset.y + ref.y * h * ajuste / heightFixo};
}

eng::Vector2 GUIRects::ParaReferencia(eng::Vector2 tela) const {
  // A screen of zero size gives a zero scale, which maps to 0 instead of dividing by it.
  const float sx = w * ajuste / widthFixo, sy = h * ajuste / heightFixo;
  return {sx > 0.0f ? (tela.x - offset.x) / sx : 0.0f, sy > 0.0f ? (tela.y - offset.y) / sy : 0.0f};
}

GUIRectsTall::GUIRectsTall() {
  heightFixo = 1280.0f;
  widthFixo = 720.0f;
  // Needs the reference size set above, and must come before AtualizarMatriz, which scales the w
  // and h found here.
  Encaixar();
  ajuste = 1.0f;
  if (eng::PlayerPrefs::IsOpen() && eng::PlayerPrefs::HasKey(kChaveAjuste)) AtualizarMatriz(LerAjusteArmazenado());

  using eng::Rect;
  // All in reference units. A negative x centres a group wider than the space: -128 plus half of
  // 976 is 360, the middle of 720.
  grBoxDicas = Rect(30, 92, 962, 594);
  bgBoxMenus = Rect(158, 120, 658, 1106);
  lbTituloMenus = Rect(0, 166, 976, 100);
  btVoltar = Rect(606, 8, 109, 94);
  grCreditos = Rect(-128, 480, 976, 800);
  grStats = Rect(-128, -20, 976, 1280);
  grOpcoes = Rect(-128, -20, 976, 1280);
  grTransportes = Rect(-128, -20, 976, 1280);
  grCustomizarCamelo = Rect(-128, -20, 976, 1280);
  grTelaDePontos = Rect(-128, -70, 976, 1280);
  btSocial = Rect(170, 22, 100, 100);
  bgBoxMsgSair = Rect(-138, -66, 1300, 900);
  grBoxMsgSair = Rect(0, 0, 720, 1280);
  grMenuPrincipal = Rect(-240, 1115, 1200, 2000);
  btCreditos = Rect(240, 76, 109, 94);
  btOpcoes = Rect(858, 76, 109, 94);
  btStats = Rect(240, 76, 150, 94);
  btTransportes = Rect(520, 76, 160, 94);
  btConquistas = Rect(670, 76, 200, 94);
  btMaisJogos = Rect(522, 10, 200, 94);
  // Tall enough for the invitation on two lines (German, French): it ends above the bar's tab.
  lbToqueNoZandorinho = Rect(0, 950, 720, 140);
  lbLegenda = Rect(30, 1100, 660, 104);
  btJogar = Rect(243, 570, 234, 500);
  grPressioneParaJogar = Rect(0, 640, 1024, 60);
  lbLogo = Rect(32, 270, 657, 252);
  btAvaliarJogo = Rect(240, 0, 160, 74);
  btVisual = Rect(380, 76, 150, 94);
  lbCarregandoDados = Rect(0, 150, 1024, 100);
  btPausePlay = Rect(586, 8, 109, 94);
  grMenuPause = Rect(-128, 20, 976, 1312);
  bgMenuPause = Rect(-138, -66, 996, 1412);
  grSalvarJogador = Rect(145, 400, 430, 300);
  telaBranca = Rect(-238, -100, 1196, 1512);
  grIma = Rect(22, 1180, 280, 80);
  grResistencia = Rect(12, 690, 500, 80);
  grAtaque = Rect(282, 690, 500, 80);
  grAssistirVideoAd = Rect(10, 400, 700, 400);
  btJogarDeNovo = Rect(326, 1100, 100, 94);
  btVoltarAoMenu = Rect(440, 1100, 100, 94);
  btTwitter = Rect(552, 1100, 100, 94);
  btAvancar = Rect(440, 1100, 100, 94);
  btRanking = Rect(664, 1100, 100, 94);
  btAchievements = Rect(552, 1100, 100, 94);
  bgBoxConquistas = Rect(158, 120, 658, 1106);
  xLegendaGamepad = 824;
  yLegendaGamepad = 710;
}

bool BotaoVoltar(const GUIRects& r) {
  using eng::GUI;
  using eng::Rect;
  // The group moves the origin to btVoltar, so button and arrow use local coordinates. The
  // button's 109 x 94 repeats that rectangle's size and must change with it.
  GUI::BeginGroup(r.btVoltar);
  GUI::SetNextControlName("btVoltar");
  const bool apertou = GUI::Button(Rect(0, 0, 109, 94), "", "botao");
  GUI::Label(Rect(24, 24, 54, 40), "", "setaParaEsquerda");
  GUI::EndGroup();
  return apertou;
}

}  // namespace game
