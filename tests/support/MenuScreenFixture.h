#pragma once
// The screen the menu tests draw on: the GUI installed over the reference 720 x 1280 layout,
// nothing held, the texts in English.
#include "engine/gui/GUI.h"
#include "engine/gui/GuiSystem.h"
#include "engine/services/Application.h"
#include "game/localization/Textos.h"
#include "game/shared/GUIRects.h"

namespace progtest {

inline void TelaDeMenuEmIngles() {
  eng::GuiSystem::Install();
  eng::Screen::width = 720;
  eng::Screen::height = 1280;
  eng::GUIUtility::hotControl = 0;
  game::GUIRects::Reset();
  game::Textos::TrocarIdioma(game::Idioma::ENGLISH);
}

}  // namespace progtest
