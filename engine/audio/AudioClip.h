#pragma once
// A decoded sound: 16-bit PCM, mono or stereo. Loaded once per resource path
// ("Audio/Interface/som_de_clique" finds .ogg, then .wav, under the data folder) and kept for
// the whole process, so game code holds plain pointers to clips. An OGG file's layout and
// length are read from its headers at once; its samples are decoded on a worker thread and
// waited for only when something first needs them (a device uploading the clip).
#include <cstdint>
#include <functional>
#include <future>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AudioClip {
 public:
  // The clip for a resource path; none (and one log line per path) when it is missing or
  // cannot be decoded. Repeated calls give the same clip.
  static AudioClip* Load(std::string_view path);
  // A clip from float samples in [-1, 1] (interleaved when stereo), for tests and generated
  // sounds. It lives as long as the process, like loaded clips. None for bad arguments.
  static AudioClip* FromSamples(std::string_view name, std::span<const float> samples, int channels, int frequency);
  // A clip from the bytes of an OGG Vorbis or WAV file (told apart by their headers).
  static AudioClip* FromMemory(std::string_view name, std::span<const unsigned char> bytes);
  // Waits for the OGG files being decoded on their own threads: a loader that builds many things
  // in a row calls it between them, so threads (and their stacks) never pile up, and what it
  // builds in a frame does not hang on how fast those threads ran. Decodes put off until first
  // played (the browser build) stay put off.
  static void FinishRunningDecodes();
  // With nothing to hear (the silent device) no clip needs its samples until something asks
  // for them: OGG files loaded from then on are decoded on that first request instead of on a
  // worker thread at once. A headless run then spends nothing on music it never plays.
  static void DecodeOnlyWhenAsked(bool onlyWhenAsked);

  const std::string& name() const { return name_; }
  // The resource path it was loaded from (the name for generated clips).
  const std::string& path() const { return path_; }
  // How often a source or a one-shot started this clip since the last reset (the report).
  int timesStarted() const { return starts_; }
  void CountStart() { ++starts_; }
  static void ForEachStarted(const std::function<void(const AudioClip&)>& f);
  float length() const { return frequency_ > 0 ? static_cast<float>(samples_) / static_cast<float>(frequency_) : 0.0f; }
  int samples() const { return samples_; }  // sample frames per channel
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  // Interleaved samples; waits for the decoding when it is still running.
  const std::vector<int16_t>& pcm() const;
  // Whether the samples are there without waiting.
  bool decoded() const;

  // Files that arrive after the start (the browser build fetches its long music once the
  // game runs): `has` is asked for a path the data folder lacks, and `fetch` once a clip it
  // took is first played; the samples come later through Deliver(). Until then the clip is
  // `late`: its voices wait silently and start when it arrives.
  struct LateFiles {
    std::function<bool(std::string_view path)> has;
    std::function<void(AudioClip& clip)> fetch;
  };
  static void SetLateFiles(LateFiles files);
  bool late() const { return late_; }
  // Asks for a late clip's samples (once); nothing for a clip that is there.
  void Want();
  // A late clip's samples (interleaved); empty when they could not be had, and it stays silent.
  void Deliver(int channels, int frequency, std::vector<int16_t> pcm);

  // The device's buffer for this clip; tagged with the device generation that made it, so a
  // reopened device uploads again.
  uint32_t deviceBuffer = 0;
  uint32_t deviceGeneration = 0;

 private:
  AudioClip() = default;
  static AudioClip* Keep(AudioClip* c);
  std::string name_;
  std::string path_;
  int starts_ = 0;
  bool late_ = false;
  bool wanted_ = false;
  mutable std::vector<int16_t> pcm_;
  mutable std::future<std::vector<int16_t>> pending_;  // the decoding still under way
  mutable int samples_ = 0;                            // settled by the decoding when the headers said otherwise
  int frequency_ = 0;
  int channels_ = 0;
};

}  // namespace eng
