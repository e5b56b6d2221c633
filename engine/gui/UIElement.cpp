/*
 * Works out where an element lies by recursing up the transform hierarchy: a rectangle is built on
 * that of the nearest UIElement above, or on the Canvas when there is none. Nothing is cached, so
 * a changed anchor or parent shows in the next call.
 */
#include "engine/gui/UIElement.h"

#include "engine/core/GameObject.h"
#include "engine/gui/Canvas.h"

namespace eng {

Canvas* UIElement::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

Rect UIElement::CanvasRect() const {
  Rect parent;
  UIElement* up = nullptr;
  for (Transform* t = transform()->parent(); t && !up; t = t->parent()) {
    up = t->gameObject()->GetComponent<UIElement>();
    // Tested after the UIElement lookup, so an element on the canvas object itself still serves as
    // the parent.
    if (t->gameObject()->GetComponent<Canvas>()) break;
  }
  if (up) {
    parent = up->CanvasRect();
  } else if (Canvas* c = canvas()) {
    // A backdrop stretched over the whole canvas covers the notch too; everything else is
    // placed in the safe area, away from the notch and the rounded corners.
    const bool backdrop = anchorMin.x <= 0.0f && anchorMin.y <= 0.0f && anchorMax.x >= 1.0f && anchorMax.y >= 1.0f;
    Vector2 s = c->size();
    parent = backdrop ? Rect{0, 0, s.x, s.y} : c->SafeRect();
  }
  Vector2 aMin{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
  Vector2 aMax{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
  Vector2 size{aMax.x - aMin.x + sizeDelta.x, aMax.y - aMin.y + sizeDelta.y};
  // sizeDelta plays no part here, so resizing leaves the pivot point in place. Parent x 0 and
  // width 400, anchors and pivot 0.5, size 100, anchoredPosition.x 10: the pivot lands at 210, the
  // left edge at 160.
  Vector2 pivotAt{aMin.x + (aMax.x - aMin.x) * pivot.x + anchoredPosition.x,
                  aMin.y + (aMax.y - aMin.y) * pivot.y + anchoredPosition.y};
  return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

Rect UIElement::ScreenRect() const {
  Canvas* c = canvas();
  if (!c) return {};
  Rect r = CanvasRect();
  Vector2 tl = c->CanvasToScreen({r.x, r.yMax()});
  float s = c->scaleFactor();
  return {tl.x, tl.y, r.width * s, r.height * s};
}

}  // namespace eng
