#pragma once
// Voices on OpenAL Soft: the default output device, or a loopback device that the caller
// renders by hand (tests hear exactly what a player would, without a sound card).
#include <cstdint>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace eng {

class OpenALDevice final : public AudioDevice {
 public:
  // `loopbackFrequency` > 0 opens a loopback device rendering stereo float at that rate.
  explicit OpenALDevice(int loopbackFrequency = 0) : loopbackFrequency_(loopbackFrequency) {}
  ~OpenALDevice() override { Close(); }

  bool Open() override;
  // See AudioSystem::QuietDriverLogs.
  static void QuietDriverLogs();
  void Close() override;
  std::string name() const override { return name_; }
  int capacity() const override { return static_cast<int>(sources_.size()); }
  bool loopback() const override { return loopbackFrequency_ > 0; }

  void Start(int voice, AudioClip& clip, const VoiceParams& p, float offset) override;
  void Apply(int voice, const VoiceParams& p) override;
  void SetPaused(int voice, bool paused) override;
  void Stop(int voice) override;
  bool Active(int voice) override;
  float Offset(int voice) override;
  void SetOffset(int voice, float seconds) override;
  void SetListener(float gain, const Vector3& position, const Quaternion& rotation) override;
  size_t Render(float* stereo, size_t frames) override;

 private:
  uint32_t BufferFor(AudioClip& clip);

  int loopbackFrequency_ = 0;
  ALCdevice_struct* device_ = nullptr;
  ALCcontext_struct* context_ = nullptr;
  void* renderFn_ = nullptr;
  uint32_t generation_ = 0;
  std::string name_;
  std::vector<uint32_t> sources_;
  std::vector<uint32_t> buffers_;
};

}  // namespace eng
