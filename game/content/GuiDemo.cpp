// "demo-gui": every style of the interface skin as a labelled swatch in a scroll view, with a
// slider, a button, rich text in the five languages and the retained canvas, on the 720x1280
// reference space fitted to the screen the way the menus fit it.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasImage.h"
#include "engine/gui/CanvasText.h"
#include "engine/gui/GUI.h"
#include "engine/platform/Application.h"
#include "game/content/Demos.h"

namespace game {

namespace {
using namespace eng;

class GuiDemo : public Behaviour {
 public:
  void Start() override {
    skin_ = GUISkin::Load("Skins/Interface");
    if (skin_)
      for (const std::string& n : skin_->StyleNames())
        if (skin_->FindStyle(n)) names_.push_back(n);
  }

  void OnGUI() override {
    // Nine sixteenths of the height, centred, as the layout does it.
    float W = static_cast<float>(Screen::width), H = static_cast<float>(Screen::height);
    float w = std::min(W, H * 0.5625f);
    GUI::matrix = Matrix4x4::TRS({(W - w) * 0.5f, 0, 0}, Quaternion::identity(), {w / 720.0f, H / 1280.0f, 1});
    GUI::skin = skin_;

    GUI::Label(Rect(110, 6, 500, 192), "", "logo");
    GUI::Label(Rect(20, 190, 680, 110),
               "<color='orange'>Olá!</color> <b>¡Hola!</b> <color=#7CFF6B>Grüß dich!</color> "
               "<size=34>Ça va?</size> <color=#6DB6FFff>Hello!</color>",
               "textoMedioGrandeCentro");

    // The skin, one swatch per style.
    int rows = (static_cast<int>(names_.size()) + 1) / 2;
    scroll_ = GUI::BeginScrollView(Rect(20, 300, 680, 640), scroll_, Rect(0, 0, 660, rows * 128.0f));
    for (size_t i = 0; i < names_.size(); ++i) {
      const std::string& n = names_[i];
      const GUIStyle& st = skin_->GetStyle(n);
      float x = (i % 2) * 336.0f, y = (i / 2) * 128.0f;
      GUI::PushID(static_cast<int>(i));
      GUI::BeginGroup(Rect(x, y, 330, 122));
      GUI::Box(Rect(0, 0, 330, 122), "", "bgFaixaHorizontal");
      bool isText = n.rfind("texto", 0) == 0 || n == "label";
      bool isButton = n.rfind("botao", 0) == 0 || n == "button" || n == "toggle" || n == "box";
      Rect sw(8, 8, 150, 78);
      if (isText)
        GUI::Label(sw, "Aa Çé", st);
      else if (isButton)
        GUI::Button(sw, "Ok", st);
      else if (n == "tracejado" || n == "4x4branco" || n == "barra" || n == "bgSlider" || n == "horizontalslider")
        GUI::Label(Rect(8, 38, 150, n == "tracejado" ? 2.0f : n == "4x4branco" ? 6.0f : 36.0f), "", st);
      else
        GUI::Label(sw, "", st);
      GUI::Label(Rect(166, 8, 160, 80), n, "textoMenorEsquerda");
      GUI::Label(Rect(8, 90, 320, 30), KindOf(st), "textoMenorEsquerda");
      GUI::EndGroup();
      GUI::PopID();
    }
    GUI::EndScrollView();

    // A slider whose thumb style follows its value, and a button that counts.
    GUI::Box(Rect(20, 960, 680, 300), "", "boxBgTransparente");
    GUI::Label(Rect(50, 980, 300, 50), "Volume", "textoMedioGrandeEsquerda");
    volume_ = GUI::HorizontalSlider(Rect(400, 985, 106, 39), volume_, 0, 1, "bgSlider",
                                    volume_ > 0.5f ? "btSlider" : "btSliderDesligado");
    GUI::Label(Rect(530, 980, 150, 50), std::to_string(static_cast<int>(volume_ * 100 + 0.5f)) + "%",
               "textoMedioGrandeDireita");
    GUI::Label(Rect(40, 1036, 640, 4), "", "tracejado");
    GUI::SetNextControlName("btDemo");
    if (GUI::Button(Rect(60, 1060, 280, 100), "Jogar", "botaoVerde")) ++presses_;
    GUI::Label(Rect(360, 1060, 320, 100), "Toques: <b>" + std::to_string(presses_) + "</b>", "textoMedioGrandeCentro");
    GUI::Label(Rect(40, 1170, 640, 80),
               "Um texto longo quebra em linhas dentro do retângulo, com contorno escuro para ler sobre a cena.",
               "textoMenorEsquerda");
  }

 private:
  static std::string KindOf(const GUIStyle& s) {
    static const char* kinds[] = {"none", "colour", "rounded", "picture", "9-slice", "tiled"};
    std::string k = kinds[static_cast<int>(s.normal.kind)];
    if (s.normal.background) k += " " + s.normal.backgroundPath;
    if (s.fontSize > 0) k += " " + std::to_string(s.fontSize) + "pt";
    return k;
  }
  std::shared_ptr<GUISkin> skin_;
  std::vector<std::string> names_;
  Vector2 scroll_;
  float volume_ = 0.8f;
  int presses_ = 0;
};

void Build() {
  GameObject::Create("GuiDemo")->AddComponent<GuiDemo>();
  // The retained canvas: a counter with its icon in the top-right corner, as in a run.
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* icon = GameObject::Create("iconeMoeda", canvas->transform());
  auto* img = icon->AddComponent<CanvasImage>();
  img->SetSprite("GUI/moeda");
  img->SetAnchor({1, 1});
  img->anchoredPosition = {-170, -24};
  img->sizeDelta = {56, 56};
  GameObject* counter = GameObject::Create("moedasText", canvas->transform());
  auto* t = counter->AddComponent<CanvasText>();
  t->text = "1234";
  t->SetAnchor({1, 1});
  t->alignment = TextAnchor::MiddleRight;
  t->anchoredPosition = {-20, -24};
  t->sizeDelta = {140, 56};
}
}  // namespace

void RegisterGuiDemo() { eng::Engine::Get().RegisterScene("demo-gui", Build); }

}  // namespace game
