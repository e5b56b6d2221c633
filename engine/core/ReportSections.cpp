/*
 * Holds named callbacks in insertion order and runs them when the report is written, so each
 * section shows the values of that moment.
 */
#include "engine/core/ReportSections.h"

#include <utility>
#include <vector>

namespace eng {

namespace {
std::vector<std::pair<std::string, ReportSections::Section>>& Sections() {
  static std::vector<std::pair<std::string, ReportSections::Section>> s;
  return s;
}
}  // namespace

void ReportSections::Add(const std::string& name, Section s) {
  Remove(name);
  Sections().emplace_back(name, std::move(s));
}

void ReportSections::Remove(const std::string& name) {
  std::erase_if(Sections(), [&](auto& p) { return p.first == name; });
}

void ReportSections::AppendTo(nlohmann::ordered_json& j) {
  // A callback must not add or remove sections, which would invalidate this loop.
  for (auto& [name, fn] : Sections()) j[name] = fn();
}

}  // namespace eng
