#pragma once
// Tells whether buffer swaps wait for the display: when they do, frames never come much
// faster than the refresh rate; a few that do (past the first, uneven frames) settle it, and
// the window backend then paces vsync'd frames itself by sleeping.
namespace eng {

class SwapPacing {
 public:
  // After each swap: the time now and the display's refresh period, in seconds.
  void Swapped(double now, double period) {
    if (frames_++ > kSettle && now - last_ < 0.7 * period) ++early_;
    last_ = now;
  }
  bool swapDoesNotWait() const { return early_ >= kEarly; }

 private:
  static constexpr int kSettle = 5, kEarly = 5;
  int frames_ = 0, early_ = 0;
  double last_ = 0.0;
};

}  // namespace eng
