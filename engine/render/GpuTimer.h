#pragma once
// GPU time per render pass from timer queries. Results are read a few frames later, only
// once the driver has them, so measuring never makes the CPU wait for the GPU.
#include <array>

namespace eng {

class GpuTimer {
 public:
  enum Pass { kScene, kGui, kPresent, kPasses };
  static const char* PassName(int p);

  ~GpuTimer();
  // Needs a current desktop GL context; false (and no timing) where timer queries are missing.
  bool Init();
  bool available() const { return available_; }
  // One pass at a time: Begin ends any pass still open.
  void Begin(Pass p);
  void End();
  // Closes the frame and collects the results that have arrived.
  void EndFrame();
  // Milliseconds per frame over every measured frame, and for the latest one (-1: none yet).
  double AverageMs(int p) const { return count_[p] ? sum_[p] / static_cast<double>(count_[p]) : -1.0; }

 private:
  static constexpr int kRing = 4;  // frames in flight before a result is read
  bool available_ = false;
  int open_ = -1;
  int slot_ = 0;
  std::array<std::array<unsigned, kPasses>, kRing> queries_{};
  std::array<std::array<bool, kPasses>, kRing> pending_{};
  std::array<double, kPasses> sum_{}, last_{-1.0, -1.0, -1.0};
  std::array<long, kPasses> count_{};
};

}  // namespace eng
