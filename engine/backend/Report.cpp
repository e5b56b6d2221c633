/*
 * Gathers the state of the engine, clock and log at the moment of the call into one JSON object,
 * lets the registered sections add theirs, and writes it out as indented text. The keys keep the
 * order they are inserted in.
 */
#include "engine/backend/Report.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Mesh.h"
#include "engine/services/AtomicFile.h"

namespace eng {

nlohmann::ordered_json Report::Build(int64_t frames, double wallSeconds) {
  nlohmann::ordered_json j;
  j["frames"] = frames;
  j["game_time"] = Time::time;
  j["wall_time"] = wallSeconds;
  j["scene"] = Engine::Get().activeSceneName();
  size_t active = 0;
  for (GameObject* g : Engine::Get().Objects())
    if (g->activeInHierarchy()) ++active;
  j["objects"] = Engine::Get().Objects().size();
  j["active_objects"] = active;
  j["log_errors"] = Log::ErrorCount();
  // Hashes go out as text: a JSON reader that holds numbers as doubles would lose digits above
  // 2^53.
  j["state_hash"] = std::to_string(Engine::Get().StateHash());
  j["content_hash"] = std::to_string(Mesh::ContentHash());
  nlohmann::ordered_json errors = nlohmann::ordered_json::array();
  for (auto& e : Log::Recent())
    if (e.level == LogLevel::Error) errors.push_back(e.text);
  j["recent_errors"] = errors;
  ReportSections::AppendTo(j);
  return j;
}

bool Report::Write(const std::string& path, int64_t frames, double wallSeconds) {
  std::string error;
  // A failed write is logged and returned as false, leaving the caller to decide what follows.
  if (!AtomicFile::Write(path, Build(frames, wallSeconds).dump(2) + "\n", error)) {
    Log::Error("cannot write report " + path + ": " + error);
    return false;
  }
  return true;
}

}  // namespace eng
