// What a player would hear, rendered through OpenAL's loopback device without a sound card.
#include <algorithm>

#include "AudioFixture.h"

using namespace eng;
using audiotest::Tone;

namespace {

// Pulls the mixed output into memory and measures it: peak for loudness, last audible sample for
// length, zero crossings for pitch. OpenDevice swaps the fixture's silent device for the loopback
// one, where sound advances only as blocks are rendered. Time in these tests is therefore the
// number of samples pulled at this rate, and no engine frames are run.
constexpr int kRate = 44100;

class LoopbackAudio : public audiotest::AudioWorld {
 protected:
  // SetUp calls this last, and a fatal failure during SetUp keeps the test body from running
  // without a device.
  void OpenDevice() override { ASSERT_TRUE(AudioSystem::InitLoopback(kRate)) << "ALC_SOFT_loopback is needed"; }

  // The left channel, rendered in blocks until `s` stops (or `maxSeconds` pass).
  std::vector<float> RenderWhilePlaying(const AudioSource* s, float maxSeconds = 3.0f) {
    std::vector<float> left;
    // Interleaved stereo, two floats per frame, which is why the left channel is every second
    // value.
    float block[2 * 256];
    // The limit is checked per block, so the result is rounded up: 0.1 s asks for 4410 samples and
    // gets 18 blocks, 4608. It also ends the loop for a source that never stops.
    while (left.size() < static_cast<size_t>(maxSeconds * kRate) && (!s || s->isPlaying())) {
      EXPECT_EQ(AudioSystem::RenderLoopback(block, 256), 256u);
      for (int i = 0; i < 256; ++i) left.push_back(block[2 * i]);
    }
    return left;
  }
  // Without a source to watch, only the time limit ends the rendering.
  std::vector<float> Render(float seconds) { return RenderWhilePlaying(nullptr, seconds); }

  static float Peak(const std::vector<float>& v) {
    float p = 0;
    for (float x : v) p = std::max(p, std::fabs(x));
    return p;
  }
  // Seconds from the start to the last clearly audible sample.
  static float AudibleLength(const std::vector<float>& v) {
    // Stays 0 when no sample passes the threshold, so silence has length 0.
    size_t last = 0;
    for (size_t i = 0; i < v.size(); ++i)
      if (std::fabs(v[i]) > 0.01f) last = i;
    return static_cast<float>(last) / kRate;
  }
  // Upward zero crossings per second over the audible part: the tone's pitch.
  static float Frequency(const std::vector<float>& v) {
    // Silence after the tone would lower the average, so counting stops at the last audible
    // sample. A 440 Hz tone of 0.4 s gives about 176 crossings, and 176 / 0.4 = 440.
    size_t end = static_cast<size_t>(AudibleLength(v) * kRate);
    int crossings = 0;
    for (size_t i = 1; i < end; ++i)
      if (v[i - 1] < 0.0f && v[i] >= 0.0f) ++crossings;
    // Silence gives 0 instead of a division by zero.
    return end ? crossings / (static_cast<float>(end) / kRate) : 0.0f;
  }
};

TEST_F(LoopbackAudio, ToneIsHeardAndHalfPitchDoublesItsLengthAnOctaveLower) {
  AudioClip* tone = Tone(0.4f, 440.0f);
  AudioSource* s = Source(tone);
  s->Play();
  std::vector<float> normal = RenderWhilePlaying(s);
  EXPECT_GT(Peak(normal), 0.1f) << "a played tone is not silent";
  EXPECT_NEAR(AudibleLength(normal), 0.4f, 0.02f);
  EXPECT_NEAR(Frequency(normal), 440.0f, 10.0f);
  EXPECT_FALSE(s->isPlaying()) << "the source ends with its clip";

  s->SetPitch(0.5f);
  s->Play();
  std::vector<float> slow = RenderWhilePlaying(s);
  EXPECT_GT(Peak(slow), 0.1f);
  // At half pitch the clip is read at half speed: 0.4 / 0.5 = 0.8 s, and 440 Hz drops to 220 Hz.
  EXPECT_NEAR(AudibleLength(slow), 0.8f, 0.03f);
  EXPECT_NEAR(AudibleLength(slow) / AudibleLength(normal), 2.0f, 0.08f);
  EXPECT_NEAR(Frequency(slow), 220.0f, 8.0f);
}

TEST_F(LoopbackAudio, MasterVolumeAndMuteSilenceWhatPlays) {
  AudioSource* s = Source(Tone(2.0f));
  s->SetLoop(true);
  s->Play();
  EXPECT_GT(Peak(Render(0.1f)), 0.1f);

  AudioListener::SetVolume(0.0f);
  Render(0.05f);  // the gain change settles within a few milliseconds
  EXPECT_LT(Peak(Render(0.2f)), 1e-4f) << "master volume 0 is silence";
  EXPECT_TRUE(s->isPlaying()) << "silenced, not stopped";

  AudioListener::SetVolume(0.5f);
  Render(0.05f);
  float half = Peak(Render(0.2f));
  AudioListener::SetVolume(1.0f);
  Render(0.05f);
  float full = Peak(Render(0.2f));
  // Comparing two peaks of the same tone cancels whatever fixed gain the mixer applies.
  EXPECT_NEAR(half / full, 0.5f, 0.05f);

  s->SetMute(true);
  Render(0.05f);
  EXPECT_LT(Peak(Render(0.2f)), 1e-4f);
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(LoopbackAudio, ListenerPauseLeavesOnlyIgnoringSourcesAudible) {
  AudioSource* music = Source(Tone(3.0f, 300.0f), "music");
  music->SetLoop(true);
  music->Play();
  // A one-shot plays next to the music, so the silence checked below shows that both are held.
  AudioSource::PlayClipAtPoint(Tone(3.0f, 500.0f), Vector3{}, 1.0f);
  Render(0.1f);
  float musicTime = music->time();
  EXPECT_GT(musicTime, 0.05f);

  AudioListener::SetPause(true);
  EXPECT_LT(Peak(Render(0.2f)), 1e-4f) << "everything not ignoring the pause is held";
  EXPECT_NEAR(music->time(), musicTime, 0.01f);

  AudioSource* pauseSound = Source(Tone(0.3f, 880.0f), "pause");
  // Set before Play, because the listener is already paused when this source starts.
  pauseSound->SetIgnoreListenerPause(true);
  pauseSound->Play();
  std::vector<float> heard = RenderWhilePlaying(pauseSound);
  EXPECT_GT(Peak(heard), 0.1f);
  EXPECT_NEAR(Frequency(heard), 880.0f, 20.0f) << "only the ignoring source is heard";

  AudioListener::SetPause(false);
  std::vector<float> after = Render(0.2f);
  EXPECT_GT(Peak(after), 0.1f);
  // About 0.2 s is rendered after the pause, and the 3 s loop is far from wrapping, so a plain
  // comparison of positions works.
  EXPECT_GT(music->time(), musicTime + 0.1f) << "the held music goes on after the pause";
}

TEST_F(LoopbackAudio, LoopedSourcePlaysPastItsLengthAndStereoClipsPlay) {
  // 4410 stereo frames at 44100 Hz last 0.1 s, so the 0.5 s rendered below covers five loops. Even
  // indexes are the left channel, the one the helpers record.
  std::vector<float> st(2 * 4410);
  for (size_t i = 0; i < st.size(); i += 2) st[i] = 0.5f * std::sin(static_cast<float>(i) * 0.05f);  // left only
  AudioClip* stereo = AudioClip::FromSamples("stereo", st, 2, 44100);
  ASSERT_NE(stereo, nullptr);
  AudioSource* s = Source(stereo);
  s->SetLoop(true);
  s->Play();
  std::vector<float> left = Render(0.5f);
  EXPECT_TRUE(s->isPlaying());
  // Only the last 2000 samples, about 45 ms, are measured, so sound from the first pass cannot
  // satisfy the check.
  EXPECT_GT(Peak(std::vector<float>(left.end() - 2000, left.end())), 0.1f) << "still sounding after 5 loops";
  EXPECT_LT(s->time(), stereo->length());
}

}  // namespace
