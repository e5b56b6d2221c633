#pragma once
// A retained text on the screen canvas (HUD counters, the ride banner's name).
#include <string>

#include "engine/gui/GUIStyle.h"
#include "engine/gui/UIElement.h"

namespace eng {

class CanvasText : public UIElement {
 public:
  std::string text;
  int fontSize = 40;  // canvas units
  FontStyle fontStyle = FontStyle::Bold;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool richText = true;
  bool wordWrap = false;
  TextEffect effect = TextEffect::Outline;
  Color effectColor = Color(0.06f, 0.08f, 0.16f, 0.9f);
  float effectSize = 3.0f;  // canvas units
};
using UIText = CanvasText;

}  // namespace eng
