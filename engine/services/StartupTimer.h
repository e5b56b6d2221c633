#pragma once
// Where the time to the first frame goes: named start-up phases on the main thread, each
// counting only its own time (a phase opened inside another is taken out of the outer one),
// and the moment the first frame reached the screen. The --report "startup" section.
#include <nlohmann/json.hpp>
#include <string_view>

namespace eng {

class StartupTimer {
 public:
  // The phases the report lists, in this order.
  static constexpr std::string_view kWindow = "window_and_context";
  static constexpr std::string_view kShaders = "shaders";
  static constexpr std::string_view kTexturesAndFonts = "textures_and_fonts";
  static constexpr std::string_view kAudio = "audio";
  static constexpr std::string_view kSceneBuild = "scene_build";
  static constexpr std::string_view kFirstFrame = "first_frame";

  // Times one phase for as long as it lives. Does nothing once the first frame is shown or
  // off the main thread, so loaders can open one on every call.
  class Phase {
   public:
    explicit Phase(std::string_view name);
    ~Phase();
    Phase(const Phase&) = delete;
    Phase& operator=(const Phase&) = delete;

   private:
    bool open_ = false;
  };

  // Called by the window backend after the first frame's buffer swap.
  static void FirstFrameShown();
  static bool firstFrameShown();
  // Milliseconds of one phase so far (0 for a phase never opened).
  static double Milliseconds(std::string_view name);
  // Milliseconds from the start of the process (exec) to the first frame; -1 before it.
  static double ToFirstFrame();
  // Phases in ms, "process_loading" (exec to the program's first code), "other" for what no
  // phase claimed, and "to_first_frame".
  static nlohmann::ordered_json ToJson();
  // Forgets everything (tests); the calling thread becomes the main thread.
  static void Reset();
  // The clock phases are timed with: milliseconds since the process started. Tests pass one
  // they step by hand; nullptr puts the real one back.
  using Clock = double (*)();
  static void SetClock(Clock now);
};

}  // namespace eng
