#pragma once
// The retained screen canvas: a reference resolution scaled to the screen. Text and image
// elements on its object or below it draw each frame (before the immediate-mode layer) while
// their object is active. Canvas units: origin at the element's anchor, y up.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Canvas : public Behaviour {
 public:
  Vector2 referenceResolution{720, 1280};
  // 0 matches the width, 1 the height; in between blends the two scale factors.
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas's size in its own units (the screen divided by the scale factor).
  Vector2 size() const;
  // The part of the canvas the screen's safe area leaves (Screen::safeArea: the notch, the
  // rounded corners), in canvas units; the whole canvas where there is none.
  Rect SafeRect() const;
  // A point in canvas units (origin bottom-left, y up) to screen pixels (top-left, y down).
  Vector2 CanvasToScreen(Vector2 p) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
