#pragma once
// The share of the screen's pixels the 3-D scene is drawn at, chosen from recent frame times
// so the frame rate holds: down a step after a run of slow frames, up a step only after a
// long stretch of frames on time. A rise that is undone at once doubles the wait before the
// next one, so the picture does not pump between two sizes. The GUI is always drawn at the
// screen's own size; only the scene is scaled and stretched to it.
namespace eng {

class ResolutionScale {
 public:
  static constexpr float kMin = 0.5f;
  static constexpr float kMax = 1.0f;
  static constexpr float kStep = 0.1f;

  // Off by default: the scene is drawn at the screen's size whatever the frame times.
  static inline bool dynamic = false;
  static inline float targetFps = 60.0f;
  // The smallest scale it goes down to (kMin unless a platform allows less).
  static inline float minimum = kMin;

  // The scale the next frame draws at (kMax while not dynamic).
  static float current();
  // One frame's interval (seconds, between the starts of two frames). Called once a frame.
  static void AddFrame(double seconds);
  // Back to kMax with a clean history (a new scene, tests).
  static void Reset();
  // Forces a scale for as long as dynamic is off (the --render-scale option, tests); 0 clears.
  static void SetFixed(float scale);

  static int drops();  // steps down so far
  static int rises();  // steps up so far
};

}  // namespace eng
