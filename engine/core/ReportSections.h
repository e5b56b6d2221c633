#pragma once
// The named sections of the --report JSON. Modules at any level add theirs here; the backend's
// Report writes them after its base fields.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace eng {

class ReportSections {
 public:
  using Section = std::function<nlohmann::ordered_json()>;
  // Replaces a section of the same name (it moves to the end).
  static void Add(const std::string& name, Section s);
  static void Remove(const std::string& name);
  // Every section, in the order they were added.
  static void AppendTo(nlohmann::ordered_json& j);
};

}  // namespace eng
