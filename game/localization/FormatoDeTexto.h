#pragma once
// Small text helpers shared by the text tables.
#include <string>
#include <string_view>

namespace game {

// Lower case for ASCII and the accented Latin letters of the five languages (UTF-8).
std::string MinusculasUtf8(std::string_view texto);
// "n/a" for the empty text; lookups never show an empty label.
std::string OuNa(std::string texto);

}  // namespace game
