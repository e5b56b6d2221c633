#pragma once
// The --report JSON: base fields from the loop plus sections that modules add.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace eng {

class Report {
 public:
  using Section = std::function<nlohmann::ordered_json()>;
  static void AddSection(const std::string& name, Section s);
  static void RemoveSection(const std::string& name);
  // Base fields (frames, game_time, wall_time, scene, objects, log_errors) and every section.
  static nlohmann::ordered_json Build(int64_t frames, double wallSeconds);
  static bool Write(const std::string& path, int64_t frames, double wallSeconds);
};

}  // namespace eng
