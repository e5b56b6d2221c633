/*
 * Chooses the device the voice pool runs on and answers queries about it; the pool owns the device
 * once it is handed over. PrepareDevice can open the OpenAL device early and leave the result in a
 * static slot, which the next Init takes and empties. After Shutdown the queries report silent and
 * zero voices until a device is opened again.
 */
#include "engine/audio/AudioSystem.h"

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/OpenALDevice.h"
#include "engine/audio/SilentDevice.h"
#include "engine/audio/VoicePool.h"
#include "engine/core/Log.h"
#include "engine/services/StartupTimer.h"

namespace eng {

namespace {
struct Prepared {
  std::unique_ptr<OpenALDevice> device;
  bool tried = false, ok = false;
};
// The slot has no lock: a PrepareDevice on another thread must have finished before Init runs.
Prepared& Ahead() {
  static Prepared p;
  return p;
}
}  // namespace

void AudioSystem::QuietDriverLogs() { OpenALDevice::QuietDriverLogs(); }

void AudioSystem::PrepareDevice() {
  Prepared& p = Ahead();
  p.device = std::make_unique<OpenALDevice>();
  p.ok = p.device->Open();
  p.tried = true;
  if (!p.ok) {
    p.device->Close();
    p.device.reset();
  }
}

bool AudioSystem::Init(bool openDevice) {
  StartupTimer::Phase phase(StartupTimer::kAudio);
  VoicePool& pool = VoicePool::Instance();
  Prepared ahead = std::move(Ahead());
  // Moving empties the pointer but leaves the flags set. Without this reset a second Init(true)
  // would see tried and ok with a null device.
  Ahead() = Prepared{};
  if (!openDevice) {
    if (ahead.device) ahead.device->Close();
    pool.Use(std::make_unique<SilentDevice>());
    AudioClip::DecodeOnlyWhenAsked(true);
    return false;
  }
  bool ok = false;
  // Passing opened skips Open, which begins with Close and would discard the device made ahead.
  if (ahead.tried && ahead.ok)
    ok = pool.Use(std::move(ahead.device), /*opened=*/true);
  else if (ahead.tried)
    pool.Use(std::make_unique<SilentDevice>());  // it did not open ahead: no second try
  else
    ok = pool.Use(std::make_unique<OpenALDevice>());
  AudioClip::DecodeOnlyWhenAsked(!ok);
  if (ok)
    Log::Info("audio: playing on \"" + pool.device()->name() + "\"");
  else
    Log::Info("audio: no sound device; sounds run silent with their real timing");
  return ok;
}

bool AudioSystem::InitLoopback(int frequency) {
  // The range check also keeps out 0 and negative values, which OpenALDevice takes as a request
  // for the default sound device.
  if (frequency < 8000 || frequency > 192000) {
    Log::Warning("audio: loopback frequency " + std::to_string(frequency) + " Hz is out of range");
    VoicePool::Instance().Use(std::make_unique<SilentDevice>());
    return false;
  }
  AudioClip::DecodeOnlyWhenAsked(false);
  return VoicePool::Instance().Use(std::make_unique<OpenALDevice>(frequency));
}

void AudioSystem::Shutdown() { VoicePool::Instance().Use(nullptr); }

bool AudioSystem::initialized() { return VoicePool::IfOpen() != nullptr; }

bool AudioSystem::silent() {
  VoicePool* p = VoicePool::IfOpen();
  return !p || p->device()->silent();
}

bool AudioSystem::loopback() {
  VoicePool* p = VoicePool::IfOpen();
  return p && p->device()->loopback();
}

size_t AudioSystem::RenderLoopback(float* out, size_t frames) {
  VoicePool* p = VoicePool::IfOpen();
  if (!p || !out) return 0;
  return p->device()->Render(out, frames);
}

int AudioSystem::activeVoices() {
  VoicePool* p = VoicePool::IfOpen();
  return p ? p->activeVoices() : 0;
}

}  // namespace eng
