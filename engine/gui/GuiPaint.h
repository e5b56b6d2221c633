#pragma once
// Drawing primitives of the GUI in GUI space: they map through GUI::matrix, clip to the
// current group and append to Draw2D. Internal to engine/gui.
#include <memory>

#include "engine/core/Math.h"
#include "engine/gui/GUIStyle.h"

namespace eng {

class Texture;

namespace GuiPaint {
void Quad(const std::shared_ptr<Texture>& tex, const Rect& r, float u0, float v0, float u1, float v1, const Color& c);
void Solid(const Rect& r, const Color& c);
// The picture as a 9-slice: `border` in GUI units, the picture's edges `border * sliceScale` pixels.
void Sliced(const std::shared_ptr<Texture>& tex, const Rect& r, const RectOffset& border, float sliceScale,
            const Color& c);
void Rounded(const Rect& r, float radius, const Color& c);
void Picture(const std::shared_ptr<Texture>& tex, const Rect& r, ScaleMode mode, const Color& c, float aspect = 0);
void Background(const GUIStyle& style, const GUIStyleState& state, const Rect& r, const Color& tint);
// Screen pixels per GUI unit vertically under the current matrix (glyph rasterisation size).
float PixelScale();
}  // namespace GuiPaint

}  // namespace eng
