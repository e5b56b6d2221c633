#pragma once
// Rich-text markup: <color='name'>, <color=#rrggbb[aa]>, <size=n>, <b> and their closing
// tags, nestable. A tag that is not one of these, or is malformed, stays in the text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct TextSpan {
  uint32_t begin = 0, end = 0;  // byte range of plain text in the source
  bool hasColor = false;
  Color color;
  int size = 0;  // 0: the style's size
  bool bold = false;
};

class RichText {
 public:
  // Splits `text` into spans of plain text with their markup applied (out is cleared first).
  static void Parse(std::string_view text, std::vector<TextSpan>& out);
  // The text without its recognised tags.
  static std::string Strip(std::string_view text);
  // "white", "black", "red", "silver", "orange", … (the usual names); false when unknown.
  static bool NamedColor(std::string_view name, Color& out);
  // "#rrggbb" or "#rrggbbaa".
  static bool HexColor(std::string_view hex, Color& out);
};

}  // namespace eng
