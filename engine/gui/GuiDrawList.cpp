/*
 * Hands out draw commands from a vector that keeps its slots between frames, and gives each kind a
 * printable name.
 */
#include "engine/gui/GuiDrawList.h"

namespace eng {

const char* GuiDrawKindName(GuiDrawKind k) {
  switch (k) {
    case GuiDrawKind::Box:
      return "box";
    case GuiDrawKind::Label:
      return "label";
    case GuiDrawKind::Button:
      return "button";
    case GuiDrawKind::RepeatButton:
      return "repeatButton";
    case GuiDrawKind::Toggle:
      return "toggle";
    case GuiDrawKind::Slider:
      return "slider";
    case GuiDrawKind::SliderThumb:
      return "sliderThumb";
    case GuiDrawKind::Texture:
      return "texture";
    case GuiDrawKind::Group:
      return "group";
    case GuiDrawKind::ScrollView:
      return "scrollView";
    case GuiDrawKind::CanvasText:
      return "canvasText";
    case GuiDrawKind::CanvasImage:
      return "canvasImage";
  }
  return "?";
}

Rect GuiDrawCommand::Visible() const { return clip.width > 0 ? Rect::Intersect(rect, clip) : rect; }

// A reused slot still holds its old values, so the caller must set every field, as
// GuiState::Record does. The reference lasts until an Add that makes the vector grow.
GuiDrawCommand& GuiDrawList::Add() {
  if (count_ == items_.size()) items_.emplace_back();
  return items_[count_++];
}

}  // namespace eng
