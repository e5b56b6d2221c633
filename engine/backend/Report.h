#pragma once
// The --report JSON: base fields from the loop plus sections that modules add.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/ReportSections.h"

namespace eng {

class Report {
 public:
  using Section = ReportSections::Section;
  static void AddSection(const std::string& name, Section s) { ReportSections::Add(name, std::move(s)); }
  static void RemoveSection(const std::string& name) { ReportSections::Remove(name); }
  // Base fields (frames, game_time, wall_time, scene, objects, log_errors) and every section.
  static nlohmann::ordered_json Build(int64_t frames, double wallSeconds);
  static bool Write(const std::string& path, int64_t frames, double wallSeconds);
};

}  // namespace eng
