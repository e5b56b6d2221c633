/*
 * Checks GUI skins from two sources: the Skins/Interface asset read by GUISkin::Load, and short
 * JSON texts given to GUISkin::FromJson. The asset tests look styles up by name and inspect their
 * states, while the JSON test covers rejected input and how a style inherits from another. The log
 * is shared static state, so a test that counts lines has to clear it first.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/gui/GUISkin.h"
#include "engine/render/Texture.h"

using namespace eng;

// Every style name the game's screens draw with.
const char* const kScreenStyles[] = {
    "boxBgTransparente",
    "botao",
    "botaoVerde",
    "botaoInativo",
    "botaoSelecionado",
    "botaoDeMoeda",
    "botaoDeMoedaInativo",
    "textoGrandeCentro",
    "textoMedioGrandeCentro",
    "textoMedioGrandeEsquerda",
    "textoMedioGrandeDireita",
    "textoNormalEsquerda",
    "textoNormalCentro",
    "textoMenorEsquerda",
    "textoComum30centro",
    "barra",
    "moeda",
    "esmeralda",
    "ima",
    "hud",
    "logo",
    "preto",
    "trofeu",
    "4x4branco",
    "tracejado",
    "bgSlider",
    "btSlider",
    "btSliderDesligado",
    "setaParaEsquerda",
    "btSomOn",
    "btSomOff",
    "btVibrarOn",
    "btVibrarOff",
    "btMenu",
    "btJogarDeNovo",
    "btAchievements",
    "btCustomizar",
    "bgFaixaHorizontal",
    "bgFaixaHorizontalPB",
    "iconeConquistaPB",
    "bgSelecaoIdioma",
};

TEST(GuiSkin, InterfaceHasEveryScreenStyleWithItsPictures) {
  Log::Clear();
  auto skin = GUISkin::Load("Skins/Interface");
  ASSERT_NE(skin, nullptr);
  for (const char* name : kScreenStyles) {
    // FindStyle is needed here because GetStyle answers an unknown name with the label style,
    // which would hide a missing entry.
    const GUIStyle* s = skin->FindStyle(name);
    ASSERT_NE(s, nullptr) << name;
    // An empty path is allowed, since a state may draw a plain colour or only text. A state that
    // names a picture must have it loaded.
    for (const GUIStyleState* st : {&s->normal, &s->active, &s->onNormal})
      if (!st->backgroundPath.empty()) {
        EXPECT_NE(st->background, nullptr) << name << " picture " << st->backgroundPath;
      }
    // Either a background or visible text is enough: kind None with text alpha 1 passes, kind None
    // with text alpha 0 fails.
    bool draws = s->normal.kind != BackgroundKind::None || s->normal.textColor.a > 0;
    EXPECT_TRUE(draws) << name;
  }
  // Pressed buttons look different.
  const GUIStyle& b = skin->GetStyle("botao");
  EXPECT_NE(b.active.background, b.normal.background);
}

TEST(GuiSkin, MissingStyleGivesTheLabelAndOneLogLine) {
  auto skin = GUISkin::Load("Skins/Interface");
  ASSERT_NE(skin, nullptr);
  // Cleared after the load, so the count below covers the two lookups alone.
  Log::Clear();
  const GUIStyle& a = skin->GetStyle("naoExiste");
  const GUIStyle& b = skin->GetStyle("naoExiste");
  // Addresses are compared, so the fallback must be the skin's own label and not an equal copy.
  EXPECT_EQ(&a, &skin->label);
  EXPECT_EQ(&b, &skin->label);
  EXPECT_EQ(Log::CountContaining("naoExiste"), 1u);
}

TEST(GuiSkin, JsonErrorsNameTheProblemAndExtendsCopiesTheBase) {
  struct Case {
    const char* json;
    // A fragment looked up inside the message, so the wording around it may change freely.
    const char* error;
  } bad[] = {
      {"[1,2]", "not a JSON object"},
      {R"({"styles": 3})", "\"styles\""},
      {R"({"styles": {"a": {"alignment": "Middle"}}})", "alignment"},
      {R"({"styles": {"a": {"normal": {"color": "#12"}}}})", "colour"},
      {R"({"styles": {"a": {"extends": "b"}, "b": {"extends": "a"}}})", "extends itself"},
      {R"({"styles": {"a": {"extends": "zz"}}})", "no style \"zz\""},
      {R"({"styles": {"a": {"padding": [1, 2]}}})", "padding"},
  };
  for (const Case& c : bad) {
    std::string err;
    EXPECT_EQ(GUISkin::FromJson(c.json, "t", &err), nullptr) << c.json;
    EXPECT_NE(err.find(c.error), std::string::npos) << c.json << " gave: " << err;
  }
  std::string err;
  auto skin = GUISkin::FromJson(R"({"defaultFontSize": 30, "styles": {
      "base": {"fontSize": 40, "bold": true, "alignment": "MiddleCenter", "normal": {"text": "#ff0000"}},
      "child": {"extends": "base", "alignment": "UpperLeft"},
      "button": {"normal": {"radius": 8, "color": [0, 1, 0, 0.5]}}}})",
                                "t", &err);
  ASSERT_NE(skin, nullptr) << err;
  // Size 40, bold and red come from base, and only the alignment is the child's own. The 40 also
  // shows that an inherited size wins over the default of 30.
  const GUIStyle& c = skin->GetStyle("child");
  EXPECT_EQ(c.fontSize, 40);
  EXPECT_EQ(c.fontStyle, FontStyle::Bold);
  EXPECT_EQ(c.alignment, TextAnchor::UpperLeft);
  EXPECT_EQ(c.normal.textColor, Color(1, 0, 0, 1));
  // A radius with no explicit kind gives Rounded, and the "button" entry fills the skin's built-in
  // button member.
  EXPECT_EQ(skin->button.normal.kind, BackgroundKind::Rounded);
  EXPECT_EQ(skin->button.normal.backgroundColor, Color(0, 1, 0, 0.5f));
  EXPECT_EQ(skin->defaultFontSize, 30);
}
