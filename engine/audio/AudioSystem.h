#pragma once
// The audio plug-in of the frame: a pool of voices over OpenAL Soft, or a silent device with
// the same timing when there is no sound card or the game runs headless. Audio never stops
// the game: every failure falls back to the silent device.
#include <cstddef>
#include <string>

namespace eng {

class AudioSystem {
 public:
  // Opens the default sound device when `openDevice`, else (or when that fails) the silent
  // device. True when a real device opened. Safe to call again: it reopens.
  static bool Init(bool openDevice);
  // Opens the default sound device ahead of Init, on any thread (the start-up does it while
  // the window opens); the next Init(true) takes it instead of opening one.
  static void PrepareDevice();
  // A machine without a sound card gets one line of ours, not the driver's: OpenAL Soft's error
  // log and ALSA's messages are turned off (unless ALSOFT_LOGLEVEL asks for them). It changes
  // the environment: call it before other threads start; Open calls it too, once.
  static void QuietDriverLogs();
  // Renders through an OpenAL loopback device instead of a sound card (tests, offline mixes).
  // False (and the silent device) when the extension is missing.
  static bool InitLoopback(int frequency = 44100);
  // Stops every voice and closes the device. Sources used afterwards reopen the silent device.
  static void Shutdown();

  static bool initialized();
  // Running on the software clock: sources advance by frame time x pitch.
  static bool silent();
  static bool loopback();

  // Mixes `frames` stereo float frames (interleaved L, R) from the loopback device. Returns the
  // frames written; 0 when the device is not a loopback one.
  static size_t RenderLoopback(float* out, size_t frames);

  // Voices in use (playing or paused), out of kMaxVoices.
  static int activeVoices();
  static constexpr int kMaxVoices = 64;
};

}  // namespace eng
