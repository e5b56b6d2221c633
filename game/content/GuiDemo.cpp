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
#include "engine/services/Application.h"
#include "game/content/Demos.h"

namespace game {

namespace {
using namespace eng;

class GuiDemo : public Behaviour {
 public:
  void Start() override {
    skin_ = GUISkin::Load("Skins/Interface");
    small_ = GUIStyle("nomeDoEstilo");
    small_.fontSize = 17;
    small_.fontStyle = FontStyle::Bold;
    small_.wordWrap = true;
    small_.alignment = TextAnchor::MiddleLeft;
    small_.effect = TextEffect::Outline;
    small_.effectSize = 1.5f;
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

    GUI::Label(Rect(20, 0, 360, 130), "", "logo");
    GUI::Label(Rect(10, 118, 700, 60),
               "<color='orange'>Olá!</color> <b>¡Hola!</b> <color=#7CFF6B>Grüß dich!</color> "
               "<size=30>Ça va?</size> <color=#6DB6FFff>Hello!</color>",
               "textoMedioGrandeCentro");

    // The skin, one swatch per style, four to a row.
    constexpr float kCellW = 176, kCellH = 68;
    int rows = (static_cast<int>(names_.size()) + 3) / 4;
    scroll_ = GUI::BeginScrollView(Rect(8, 180, 708, 890), scroll_, Rect(0, 0, 704, rows * kCellH + 30));
    for (size_t i = 0; i < names_.size(); ++i) {
      const std::string& n = names_[i];
      const GUIStyle& st = skin_->GetStyle(n);
      float x = (i % 4) * kCellW, y = (i / 4) * kCellH;
      GUI::PushID(static_cast<int>(i));
      GUI::BeginGroup(Rect(x, y, kCellW - 4, kCellH - 4));
      GUI::Box(Rect(0, 0, kCellW - 4, kCellH - 4), "", "bgFaixaHorizontal");
      bool isText = n.rfind("texto", 0) == 0 || n == "label";
      bool isButton = n.rfind("botao", 0) == 0 || n == "button" || n == "toggle" || n == "box";
      Rect sw(4, 4, 76, 56);
      if (isText)
        GUI::Label(sw, "Aa", st);
      else if (isButton)
        GUI::Button(sw, "Ok", st);
      else if (n == "tracejado" || n == "4x4branco" || n == "barra" || n == "bgSlider" || n == "horizontalslider")
        GUI::Label(Rect(4, n == "barra" || n.find("lider") != std::string::npos ? 18.0f : 30.0f, 76,
                        n == "tracejado"   ? 2.0f
                        : n == "4x4branco" ? 4.0f
                                           : 26.0f),
                   "", st);
      else
        GUI::Label(sw, "", st);
      GUI::Label(Rect(84, 2, 88, 60), n, small_);
      GUI::EndGroup();
      GUI::PopID();
    }
    GUI::EndScrollView();

    // A slider whose thumb style follows its value, and a button that counts.
    GUI::Box(Rect(8, 1076, 704, 200), "", "boxBgTransparente");
    GUI::Label(Rect(30, 1090, 200, 50), "Volume", "textoMedioGrandeEsquerda");
    volume_ = GUI::HorizontalSlider(Rect(240, 1095, 106, 39), volume_, 0, 1, "bgSlider",
                                    volume_ > 0.5f ? "btSlider" : "btSliderDesligado");
    GUI::Label(Rect(350, 1090, 110, 50), std::to_string(static_cast<int>(volume_ * 100 + 0.5f)) + "%",
               "textoMedioGrandeDireita");
    GUI::SetNextControlName("btDemo");
    if (GUI::Button(Rect(480, 1086, 210, 80), "Jogar", "botaoVerde")) ++presses_;
    GUI::Label(Rect(30, 1146, 440, 4), "", "tracejado");
    GUI::Label(Rect(30, 1156, 440, 50), "Toques: <b>" + std::to_string(presses_) + "</b>", "textoNormalEsquerda");
    GUI::Label(Rect(30, 1206, 660, 64),
               "Um texto longo quebra em linhas dentro do retângulo, com contorno escuro para ler sobre a cena.",
               "textoMenorEsquerda");
  }

 private:
  std::shared_ptr<GUISkin> skin_;
  GUIStyle small_;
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
