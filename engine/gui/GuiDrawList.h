#pragma once
// What the last repaint drew, kept for headless runs and tests: one command per drawn control
// or canvas element, with its rectangle and clip in screen pixels (top-left origin).
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Texture;

enum class GuiDrawKind {
  Box,
  Label,
  Button,
  RepeatButton,
  Toggle,
  Slider,
  SliderThumb,
  Texture,
  Group,
  ScrollView,
  CanvasText,
  CanvasImage
};

const char* GuiDrawKindName(GuiDrawKind k);

struct GuiDrawCommand {
  GuiDrawKind kind = GuiDrawKind::Label;
  Rect rect;          // screen pixels
  Rect clip;          // screen pixels; width <= 0: not clipped
  std::string style;  // style name ("" for none)
  std::string text;   // as given, rich-text tags included
  std::string name;   // control name (SetNextControlName)
  const Texture* image = nullptr;
  float alpha = 1;  // the effective opacity (GUI::color.a times the content's)
  int controlId = 0;
  bool interactive = false;  // a control that takes the pointer and was enabled
  bool on = false;           // toggles: the value; buttons: pressed
  float value = 0;           // sliders
  // The part of rect that is visible through the clip.
  Rect Visible() const;
};

class GuiDrawList {
 public:
  // Reuses the slots of previous frames so the steady state does not allocate.
  GuiDrawCommand& Add();
  void Clear() { count_ = 0; }
  std::span<const GuiDrawCommand> commands() const { return {items_.data(), count_}; }
  size_t size() const { return count_; }

 private:
  std::vector<GuiDrawCommand> items_;
  size_t count_ = 0;
};

}  // namespace eng
