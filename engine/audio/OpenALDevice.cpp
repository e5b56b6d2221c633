#include "engine/audio/OpenALDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
// Every device opened in the process gets a new number, so clips know when to upload again.
uint32_t NextGeneration() {
  static uint32_t g = 0;
  return ++g;
}
// OpenAL is right-handed; our world is left-handed with +z forward.
void ToAL(const Vector3& v, float out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}
#ifndef __EMSCRIPTEN__
// ALSA prints every step of a failed open to stderr through this handler (eight lines when
// there is no card); OpenAL Soft opens ALSA through the same shared library.
extern "C" void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif
}  // namespace

void OpenALDevice::QuietDriverLogs() {
  static std::once_flag once;
  std::call_once(once, [] {
#ifndef __EMSCRIPTEN__
    // Read by OpenAL Soft when its first device opens; 0 keeps its "(EE)" lines off stderr.
    ::setenv("ALSOFT_LOGLEVEL", "0", /*overwrite=*/0);
    if (void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL)) {
      using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
      using SetHandler = int (*)(Handler);
      if (auto set = reinterpret_cast<SetHandler>(::dlsym(alsa, "snd_lib_error_set_handler"))) set(SilentAlsaError);
      // Kept loaded: the handler must stay set when OpenAL loads the library itself.
    }
#endif
  });
}

bool OpenALDevice::Open() {
  Close();
  if (loopbackFrequency_ <= 0) QuietDriverLogs();
  if (loopbackFrequency_ > 0) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
      Log::Warning("audio: OpenAL has no ALC_SOFT_loopback extension");
      return false;
    }
    auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    renderFn_ = alcGetProcAddress(nullptr, "alcRenderSamplesSOFT");
    if (!openLoopback || !renderFn_) return false;
    device_ = openLoopback(nullptr);
  } else {
    device_ = alcOpenDevice(nullptr);
  }
  if (!device_) return false;  // no sound card: the caller says so once and goes silent
  if (loopbackFrequency_ > 0) {
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                            ALC_STEREO_SOFT,
                            ALC_FORMAT_TYPE_SOFT,
                            ALC_FLOAT_SOFT,
                            ALC_FREQUENCY,
                            loopbackFrequency_,
                            0};
    context_ = alcCreateContext(device_, attrs);
  } else {
    context_ = alcCreateContext(device_, nullptr);
  }
  if (!context_ || !alcMakeContextCurrent(context_)) {
    Log::Warning("audio: the sound device opened but no OpenAL context could be made");
    Close();
    return false;
  }
  const ALCchar* dn = alcGetString(device_, ALC_DEVICE_SPECIFIER);
  name_ = loopbackFrequency_ > 0 ? "OpenAL loopback" : (dn ? dn : "OpenAL");
  alGetError();
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  // As many sources as the device gives, up to the pool size: made once, reused for every sound.
  sources_.reserve(AudioSystem::kMaxVoices);
  for (int i = 0; i < AudioSystem::kMaxVoices; ++i) {
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) break;
    alSourcef(s, AL_REFERENCE_DISTANCE, 1.0f);
    alSourcef(s, AL_MAX_DISTANCE, 500.0f);
    sources_.push_back(s);
  }
  if (sources_.empty()) {
    Log::Warning("audio: the sound device gives no sources");
    Close();
    return false;
  }
  generation_ = NextGeneration();
  return true;
}

// Also cleans up after an Open that failed halfway, and may be called repeatedly. The context is
// made current so the al calls reach it, and sources let go of their buffers first because OpenAL
// refuses to delete a buffer still attached. The context goes before its device.
void OpenALDevice::Close() {
  if (context_) {
    alcMakeContextCurrent(context_);
    for (ALuint s : sources_) {
      alSourceStop(s);
      alSourcei(s, AL_BUFFER, 0);
    }
    if (!sources_.empty()) alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
  }
  sources_.clear();
  buffers_.clear();
  context_ = nullptr;
  if (device_) alcCloseDevice(device_);
  device_ = nullptr;
  generation_ = 0;
}

// Gives the clip's buffer, uploading it once per opened device. The id cached in the clip counts
// only while its generation matches ours. On failure it returns 0 and caches nothing, so the next
// Start tries again.
uint32_t OpenALDevice::BufferFor(AudioClip& clip) {
  if (clip.deviceGeneration == generation_ && clip.deviceBuffer != 0) return clip.deviceBuffer;
  ALuint b = 0;
  alGetError();
  alGenBuffers(1, &b);
  if (alGetError() != AL_NO_ERROR) return 0;
  // Any channel count other than 2 is uploaded as mono. OpenAL places only mono buffers in space;
  // stereo ones play unpositioned even when the voice is spatial.
  ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  // The size is in bytes, two per sample value: 1000 values make 2000 bytes.
  alBufferData(b, format, clip.pcm().data(), static_cast<ALsizei>(clip.pcm().size() * sizeof(int16_t)),
               clip.frequency());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &b);
    Log::Warning("audio: clip \"" + clip.name() + "\" could not be uploaded");
    return 0;
  }
  buffers_.push_back(b);
  clip.deviceBuffer = b;
  clip.deviceGeneration = generation_;
  return b;
}

void OpenALDevice::Start(int voice, AudioClip& clip, const VoiceParams& p, float offset) {
  ALuint s = sources_[static_cast<size_t>(voice)];
  // OpenAL refuses a new buffer on a playing or paused source, so it is stopped first.
  alSourceStop(s);
  ALuint b = clip.samples() > 0 ? BufferFor(clip) : 0;
  // A 0 detaches the previous clip, so a failed upload cannot replay the old sound.
  alSourcei(s, AL_BUFFER, static_cast<ALint>(b));
  if (!b) return;  // stays stopped: nothing to hear
  Apply(voice, p);
  // Set before playing, so the sound begins there. An offset outside the clip is ignored: 2.5 on a
  // 2 second clip starts at 0.
  if (offset > 0.0f && offset < clip.length()) alSourcef(s, AL_SEC_OFFSET, offset);
  alSourcePlay(s);
}

void OpenALDevice::Apply(int voice, const VoiceParams& p) {
  ALuint s = sources_[static_cast<size_t>(voice)];
  alSourcef(s, AL_GAIN, std::max(0.0f, p.gain));
  // OpenAL refuses a pitch of 0; a tiny one holds the sound nearly still.
  alSourcef(s, AL_PITCH, std::max(p.pitch, 1e-4f));
  alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
  // A non-spatial voice sits at (0, 0, 0) relative to the listener, so it keeps its full gain
  // wherever the listener moves.
  alSourcei(s, AL_SOURCE_RELATIVE, p.spatial ? AL_FALSE : AL_TRUE);
  float pos[3] = {0, 0, 0};
  if (p.spatial) ToAL(p.position, pos);
  alSourcefv(s, AL_POSITION, pos);
}

void OpenALDevice::SetPaused(int voice, bool paused) {
  ALuint s = sources_[static_cast<size_t>(voice)];
  ALint state = AL_STOPPED;
  alGetSourcei(s, AL_SOURCE_STATE, &state);
  if (paused && state == AL_PLAYING) alSourcePause(s);
  // Resumes only from a pause: alSourcePlay on a playing or finished source would start it again
  // from the beginning.
  if (!paused && state == AL_PAUSED) alSourcePlay(s);
}

void OpenALDevice::Stop(int voice) {
  ALuint s = sources_[static_cast<size_t>(voice)];
  alSourceStop(s);
  alSourcei(s, AL_BUFFER, 0);
}

bool OpenALDevice::Active(int voice) {
  ALint state = AL_STOPPED;
  alGetSourcei(sources_[static_cast<size_t>(voice)], AL_SOURCE_STATE, &state);
  // A paused voice counts as active; otherwise VoicePool::EndFrame would free it and it could not
  // resume.
  return state == AL_PLAYING || state == AL_PAUSED;
}

float OpenALDevice::Offset(int voice) {
  ALfloat t = 0.0f;
  alGetSourcef(sources_[static_cast<size_t>(voice)], AL_SEC_OFFSET, &t);
  return t;
}

void OpenALDevice::SetOffset(int voice, float seconds) {
  if (!std::isfinite(seconds) || seconds < 0.0f) seconds = 0.0f;
  alGetError();
  alSourcef(sources_[static_cast<size_t>(voice)], AL_SEC_OFFSET, seconds);
  alGetError();  // an offset past the end is refused; the sound keeps its place
}

void OpenALDevice::SetListener(float gain, const Vector3& position, const Quaternion& rotation) {
  if (!context_) return;
  alListenerf(AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
  float pos[3];
  ToAL(position, pos);
  alListenerfv(AL_POSITION, pos);
  float f[3], u[3];
  ToAL(rotation * Vector3::forward(), f);
  ToAL(rotation * Vector3::up(), u);
  // OpenAL takes forward, then up, in one array. Unrotated, our +z forward becomes (0, 0, -1),
  // OpenAL's default view.
  float orient[6] = {f[0], f[1], f[2], u[0], u[1], u[2]};
  alListenerfv(AL_ORIENTATION, orient);
}

// Mixes the next `frames` frames into `stereo`, which needs room for two floats each: 512 frames
// take 1024 floats. Returns 0 without writing when the device is not an open loopback one.
size_t OpenALDevice::Render(float* stereo, size_t frames) {
  if (!device_ || !renderFn_ || loopbackFrequency_ <= 0) return 0;
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderFn_);
  render(device_, stereo, static_cast<ALCsizei>(frames));
  return frames;
}

}  // namespace eng
