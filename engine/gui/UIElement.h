#pragma once
// Placement shared by the canvas's text and images: anchors inside the parent rectangle (the
// nearest element above, or the canvas), a pivot, an anchored position and a size, all in
// canvas units with y up, as the tutorial and the ride banner animate them.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Canvas;

class UIElement : public Behaviour {
 public:
  Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};  // with equal anchors: the size
  Color color = Color::white();

  // Anchors and pivot in one call: (0,0) bottom-left … (1,1) top-right.
  void SetAnchor(Vector2 anchor) { anchorMin = anchorMax = pivot = anchor; }
  // The rectangle in canvas units (x, y of the bottom-left corner, y up).
  Rect CanvasRect() const;
  // The same rectangle in screen pixels (top-left origin).
  Rect ScreenRect() const;
  Canvas* canvas() const;
  bool visible() const { return isActiveAndEnabled(); }
};

}  // namespace eng
