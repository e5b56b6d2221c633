#pragma once
// A set of named styles loaded from a JSON skin by resource path ("Skins/Interface" reads
// data/Skins/Interface.json), plus the standard styles each control uses when given none.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/GUIStyle.h"

namespace eng {

class GUISkin {
 public:
  GUISkin();

  // Loaded once per path and shared; none (and a log line) when missing or unreadable.
  static std::shared_ptr<GUISkin> Load(std::string_view path);
  // Parses skin JSON; none with `error` set when it is not a valid skin.
  static std::shared_ptr<GUISkin> FromJson(std::string_view json, std::string_view sourceName, std::string* error);
  // The built-in look used when GUI::skin is none.
  static const std::shared_ptr<GUISkin>& Default();

  // A missing name gives the label style and one log line per name.
  const GUIStyle& GetStyle(std::string_view name) const;
  const GUIStyle* FindStyle(std::string_view name) const;

  const std::string& name() const { return name_; }
  int defaultFontSize = 28;

  // Standard styles, also reachable by these names.
  GUIStyle box{"box"}, label{"label"}, button{"button"}, toggle{"toggle"}, horizontalSlider{"horizontalslider"},
      horizontalSliderThumb{"horizontalsliderthumb"}, scrollView{"scrollview"};

 private:
  std::string name_ = "default";
  std::map<std::string, GUIStyle, std::less<>> custom_;
  mutable std::vector<std::string> reportedMissing_;
};

}  // namespace eng
