#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <system_error>

#include "engine/audio/AudioDecoder.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/services/StartupTimer.h"
#include "engine/services/Threads.h"

namespace eng {

namespace {
// Every clip ever made, so pointers held by game code stay valid for the process.
std::vector<std::unique_ptr<AudioClip>>& Owned() {
  static std::vector<std::unique_ptr<AudioClip>> v;
  return v;
}
// Resource path -> clip, misses included (as none) so a missing clip logs once.
std::map<std::string, AudioClip*, std::less<>>& ByPath() {
  static std::map<std::string, AudioClip*, std::less<>> m;
  return m;
}
bool& OnlyWhenAsked() {
  static bool b = false;
  return b;
}
AudioClip::LateFiles& Late() {
  static AudioClip::LateFiles f;
  return f;
}
std::string LastSegment(std::string_view path) {
  size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}
}  // namespace

AudioClip* AudioClip::Keep(AudioClip* c) {
  if (c->path_.empty()) c->path_ = c->name_;
  Owned().emplace_back(c);
  return c;
}

void AudioClip::FinishRunningDecodes() {
  for (const auto& c : Owned())
    if (c->pending_.valid() && c->pending_.wait_for(std::chrono::seconds(0)) != std::future_status::deferred)
      (void)c->pcm();
}

void AudioClip::DecodeOnlyWhenAsked(bool onlyWhenAsked) { OnlyWhenAsked() = onlyWhenAsked; }

void AudioClip::ForEachStarted(const std::function<void(const AudioClip&)>& f) {
  for (const auto& c : Owned())
    if (c->starts_ > 0) f(*c);
}

AudioClip* AudioClip::Load(std::string_view path) {
  StartupTimer::Phase phase(StartupTimer::kAudio);
  auto& cache = ByPath();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  AudioClip* clip = nullptr;
  auto file = Resources::FindFile(path, {".ogg", ".wav"});
  if (!file && Late().has && Late().has(path)) {
    clip = new AudioClip();
    clip->name_ = LastSegment(path);
    clip->path_ = std::string(path);
    clip->late_ = true;
    Keep(clip);
  } else if (!file) {
    Log::Warning("missing audio clip \"" + std::string(path) + "\" (looked for .ogg and .wav under " +
                 Resources::DataDir().string() + ")");
  } else {
    auto bytes = Resources::LoadBytes(path, {file->extension().string()});
    if (bytes) {
      DecodedAudio d;
      std::string err;
      const bool ogg = bytes->size() >= 4 && std::memcmp(bytes->data(), "OggS", 4) == 0;
      // An OGG file is decoded off the main thread (music takes tens of milliseconds); what
      // its headers say is known now, so a file we cannot play is refused at once.
      if (ogg ? AudioDecoder::ProbeOgg(*bytes, d, err) : AudioDecoder::Decode(*bytes, d, err)) {
        clip = new AudioClip();
        clip->name_ = LastSegment(path);
        clip->path_ = std::string(path);
        clip->pcm_ = std::move(d.pcm);
        clip->samples_ = d.frames;
        clip->channels_ = d.channels;
        clip->frequency_ = d.frequency;
        if (ogg) {
          // Where no thread can be started (the browser build), or nothing is heard, it is
          // decoded when first asked for.
          const auto policy = kHasThreads && !OnlyWhenAsked() ? std::launch::async : std::launch::deferred;
          auto dados = std::make_shared<const std::vector<unsigned char>>(std::move(*bytes));
          auto decodificar = [dados] {
            DecodedAudio full;
            std::string ignored;
            if (!AudioDecoder::DecodeOgg(*dados, full, ignored)) full.pcm.clear();
            return std::move(full.pcm);
          };
          // A finished decode's thread keeps its stack until its result is taken: take every
          // finished one before starting another, so loading many clips never piles them up.
          for (const auto& c : Owned())
            if (c->pending_.valid() && c->pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
              (void)c->pcm();
          try {
            clip->pending_ = std::async(policy, decodificar);
          } catch (const std::system_error&) {
            // No thread to be had (many clips loading at once under a tight memory limit):
            // decoded when first played instead of ending the game.
            clip->pending_ = std::async(std::launch::deferred, decodificar);
          }
        }
        Keep(clip);
      } else {
        Log::Warning("audio clip \"" + std::string(path) + "\" cannot be played: " + err);
      }
    }
  }
  cache.emplace(std::string(path), clip);
  return clip;
}

const std::vector<int16_t>& AudioClip::pcm() const {
  if (pending_.valid()) {
    pcm_ = pending_.get();
    const size_t expected = static_cast<size_t>(samples_) * static_cast<size_t>(channels_);
    if (pcm_.size() != expected) {
      // The headers promised more (or other) than the data held: play what decoded.
      if (pcm_.empty()) Log::Warning("audio clip \"" + name_ + "\" cannot be played: broken OGG Vorbis data");
      samples_ = channels_ > 0 ? static_cast<int>(pcm_.size()) / channels_ : 0;
    }
  }
  return pcm_;
}

bool AudioClip::decoded() const {
  // A deferred decoding counts as done: asking for the samples runs it at once.
  return !pending_.valid() || pending_.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
}

void AudioClip::SetLateFiles(LateFiles files) { Late() = std::move(files); }

void AudioClip::Want() {
  if (!late_ || wanted_) return;
  wanted_ = true;
  if (Late().fetch)
    Late().fetch(*this);
  else
    Deliver(0, 0, {});
}

void AudioClip::Deliver(int channels, int frequency, std::vector<int16_t> pcm) {
  if (!late_) return;
  late_ = false;
  if (channels < 1 || channels > 2 || frequency <= 0 || pcm.size() % static_cast<size_t>(channels) != 0) {
    Log::Warning("audio clip \"" + path_ + "\" did not arrive; it stays silent");
    pcm.clear();
    channels = 1;
    frequency = 0;
  }
  channels_ = channels;
  frequency_ = frequency;
  samples_ = static_cast<int>(pcm.size() / static_cast<size_t>(channels));
  pcm_ = std::move(pcm);
}

AudioClip* AudioClip::FromSamples(std::string_view name, std::span<const float> samples, int channels, int frequency) {
  if (channels < 1 || channels > 2 || frequency <= 0 || samples.size() % static_cast<size_t>(channels) != 0) {
    Log::Warning("AudioClip::FromSamples(\"" + std::string(name) + "\"): bad channel count, frequency or length");
    return nullptr;
  }
  auto* c = new AudioClip();
  c->name_ = std::string(name);
  c->pcm_.resize(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
    c->pcm_[i] = static_cast<int16_t>(std::lround(s * 32767.0f));
  }
  c->channels_ = channels;
  c->frequency_ = frequency;
  c->samples_ = static_cast<int>(samples.size() / static_cast<size_t>(channels));
  return Keep(c);
}

AudioClip* AudioClip::FromMemory(std::string_view name, std::span<const unsigned char> bytes) {
  DecodedAudio d;
  std::string err;
  if (!AudioDecoder::Decode(bytes, d, err)) {
    Log::Warning("audio clip \"" + std::string(name) + "\" cannot be played: " + err);
    return nullptr;
  }
  auto* c = new AudioClip();
  c->name_ = std::string(name);
  c->pcm_ = std::move(d.pcm);
  c->samples_ = d.frames;
  c->channels_ = d.channels;
  c->frequency_ = d.frequency;
  return Keep(c);
}

}  // namespace eng
