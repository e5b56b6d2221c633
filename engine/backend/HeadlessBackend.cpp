/*
 * Runs the loop without a window: no events arrive, presenting neither shows nor waits, and
 * screenshots report failure, while the clock counts steady seconds from the backend's
 * construction rather than from Init.
 */
#include <chrono>

#include "engine/backend/Backend.h"
#include "engine/services/Application.h"

namespace eng {

namespace {
class HeadlessBackend final : public Backend {
 public:
  bool Init() override { return true; }
  bool PollEvents() override { return true; }
  double Now() override {
    using namespace std::chrono;
    return duration<double>(steady_clock::now() - start_).count();
  }
  bool headless() const override { return true; }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};
}  // namespace

std::unique_ptr<Backend> CreateHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace eng
