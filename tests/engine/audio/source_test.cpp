// Sources on the silent device: the software clock must give the timing real playback gives.
#include "AudioFixture.h"

using namespace eng;
using audiotest::Tone;

namespace {

// Steps sources through engine frames of 0.1 s and checks their position, whether they still play
// and how many voices are in use. A test creates a source with a tone, calls Play, runs Frames and
// compares time() with frames x 0.1 x pitch. Where Play is called matters: before Frames, the
// first frame counts in full, while from inside an Update that frame does not count. Voices are
// shared by sources and one-shots, so activeVoices() shows whether a sound that ended or was
// stopped let go of its own.
class SilentAudio : public audiotest::AudioWorld {};

TEST_F(SilentAudio, IsPlayingEndsAfterTheClipLengthScaledByPitch) {
  // A 0.43 s clip and 0.1 s frames: the end never falls on a frame boundary.
  struct Case {
    float pitch;
    // Whole frames that fit in the clip's playing time: 0.43 s gives 4 at normal pitch, 0.215 s
    // gives 2 at double and 0.86 s gives 8 at half.
    int framesStillPlaying;
  } cases[] = {{1.0f, 4}, {2.0f, 2}, {0.5f, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pitch);
    AudioSource* s = Source(Tone(0.43f));
    s->SetPitch(c.pitch);
    s->Play();
    ASSERT_TRUE(s->isPlaying());
    Frames(c.framesStillPlaying);
    EXPECT_TRUE(s->isPlaying());
    // time() is the position in the clip, not elapsed time, so all three cases stand at 0.4 s
    // here.
    EXPECT_NEAR(s->time(), 0.1f * c.pitch * static_cast<float>(c.framesStillPlaying), 1e-4f);
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    EXPECT_EQ(AudioSystem::activeVoices(), 0) << "a finished sound gives its voice back";
    // Removes this case's object so that the next case starts from an empty scene.
    Engine::Get().Reset();
  }
}

TEST_F(SilentAudio, PlayStartedInsideAFrameCountsOnlyLaterFrames) {
  AudioClip* clip = Tone(0.25f);
  // Calls Play from game code in the middle of a frame. The frame number is tested for equality,
  // so the sound is started once and not restarted on later updates.
  struct Starter : Behaviour {
    AudioSource* src = nullptr;
    void Update() override {
      if (Time::frameCount == 2) src->Play();
    }
  };
  AudioSource* s = Source(clip);
  s->gameObject()->AddComponent<Starter>()->src = s;
  Frames(2);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  Frames(2);
  EXPECT_NEAR(s->time(), 0.2f, 1e-4f);
  // The third counted frame would reach 0.3 s, past the 0.25 s clip.
  Frames(1);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(SilentAudio, LoopingWrapsAndKeepsPlaying) {
  AudioSource* s = Source(Tone(0.5f));
  s->SetLoop(true);
  s->Play();
  Frames(8);
  EXPECT_TRUE(s->isPlaying());
  // Eight frames make 0.8 s, and 0.8 - 0.5 leaves 0.3 s into the second pass.
  EXPECT_NEAR(s->time(), 0.3f, 1e-4f);
  s->SetLoop(false);
  // Turning the loop off lets the current pass run out. Its remaining 0.2 s would end right on a
  // frame boundary, so a third frame keeps rounding from deciding the result.
  Frames(3);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(SilentAudio, ListenerPauseHoldsAllButIgnoringSources) {
  AudioSource* music = Source(Tone(2.0f), "music");
  AudioSource* pauseSound = Source(Tone(2.0f), "pause");
  pauseSound->SetIgnoreListenerPause(true);
  music->Play();
  pauseSound->Play();
  // The one-shot has no source to ask, so the voice count below is what shows it survived the
  // pause.
  AudioSource::PlayClipAtPoint(Tone(2.0f), Vector3{1, 2, 3});
  Frames(3);
  EXPECT_NEAR(music->time(), 0.3f, 1e-4f);

  AudioListener::SetPause(true);
  AudioSource* lateStart = Source(Tone(2.0f), "late");
  lateStart->Play();
  Frames(5);
  EXPECT_NEAR(music->time(), 0.3f, 1e-4f) << "held by the listener pause";
  EXPECT_TRUE(music->isPlaying()) << "held, not stopped: it goes on after the pause";
  // Three frames before the pause and five during it: this source never stopped counting.
  EXPECT_NEAR(pauseSound->time(), 0.8f, 1e-4f);
  EXPECT_FLOAT_EQ(lateStart->time(), 0.0f) << "a source started during the pause waits for it";
  // The music, the pause sound, the one-shot and the late source, which holds a voice even while
  // it waits.
  EXPECT_EQ(AudioSystem::activeVoices(), 4) << "the one-shot is held too, not dropped";

  AudioListener::SetPause(false);
  Frames(2);
  EXPECT_NEAR(music->time(), 0.5f, 1e-4f);
  EXPECT_NEAR(lateStart->time(), 0.2f, 1e-4f);
  EXPECT_NEAR(pauseSound->time(), 1.0f, 1e-4f);
}

TEST_F(SilentAudio, PauseHoldsTimeAndUnPauseResumes) {
  AudioSource* s = Source(Tone(1.0f));
  s->Play();
  Frames(3);
  s->Pause();
  // Unlike the listener's pause, a source's own Pause makes isPlaying() false.
  EXPECT_FALSE(s->isPlaying());
  // Two seconds, twice the clip's length, so a clock that kept running would have ended the sound.
  Frames(20);
  EXPECT_NEAR(s->time(), 0.3f, 1e-4f) << "a paused sound neither advances nor ends";
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  Frames(2);
  EXPECT_NEAR(s->time(), 0.5f, 1e-4f);
}

TEST_F(SilentAudio, SourcesStopWhenTheirObjectGoesAway) {
  AudioSource* deactivated = Source(Tone(2.0f), "a");
  AudioSource* disabled = Source(Tone(2.0f), "b");
  AudioSource* destroyed = Source(Tone(2.0f), "c");
  AudioSource* reclipped = Source(Tone(2.0f), "d");
  for (AudioSource* s : {deactivated, disabled, destroyed, reclipped}) s->Play();
  Frames(1);
  ASSERT_EQ(AudioSystem::activeVoices(), 4);
  deactivated->gameObject()->SetActive(false);
  disabled->SetEnabled(false);
  reclipped->SetClip(Tone(1.0f));
  // `destroyed` must not be read after this, as its component goes with the object; the voice
  // count of 0 covers it instead.
  Destroy(destroyed->gameObject());
  Frames(1);
  EXPECT_FALSE(deactivated->isPlaying());
  EXPECT_FALSE(disabled->isPlaying());
  EXPECT_FALSE(reclipped->isPlaying()) << "a new clip stops the old one";
  EXPECT_EQ(AudioSystem::activeVoices(), 0);

  deactivated->gameObject()->SetActive(true);
  EXPECT_FALSE(deactivated->isPlaying()) << "re-activation does not resume a stopped sound";
  // Makes sure that the message checked below comes from this Play.
  Log::Clear();
  disabled->Play();
  EXPECT_FALSE(disabled->isPlaying());
  EXPECT_TRUE(Log::Contains("cannot play the disabled audio source")) << "a refused Play says why";
}

TEST_F(SilentAudio, PlayOnAwakeWaitsForTheBuilderAndReplaysOnReenable) {
  auto* g = GameObject::Create("fans");
  auto* s = g->AddComponent<AudioSource>();
  s->SetPlayOnAwake(true);
  s->SetLoop(true);
  // AddComponent has already returned, so the automatic start cannot happen there; it waits for
  // the next frame, when the clip is in place.
  EXPECT_FALSE(s->isPlaying()) << "no clip yet while the builder is still configuring";
  s->SetClip(Tone(1.0f));
  Frames(1);
  EXPECT_TRUE(s->isPlaying());
  g->SetActive(false);
  // No frame runs before the check, so enabling the object starts the sound by itself.
  g->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.0f) << "re-enabling plays from the start";

  AudioSource* plain = Source(Tone(1.0f), "plain");
  Frames(1);
  EXPECT_FALSE(plain->isPlaying()) << "off by default";
}

TEST_F(SilentAudio, TimeSetWhileStoppedIsWhereTheNextPlayStarts) {
  AudioSource* s = Source(Tone(1.0f));
  s->SetTime(0.75f);
  EXPECT_FLOAT_EQ(s->time(), 0.75f);
  s->Play();
  EXPECT_NEAR(s->time(), 0.75f, 1e-4f);
  // 0.75 + 0.3 = 1.05 s, just past the end of the 1 s clip.
  Frames(3);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_FLOAT_EQ(s->time(), 0.0f) << "the start time is used once";
  // While a sound plays, SetTime moves it at once instead of being kept for the next Play.
  s->SetTime(0.5f);
  EXPECT_NEAR(s->time(), 0.5f, 1e-4f);
}

TEST_F(SilentAudio, OneShotsEndThemselvesAndMakeWayForSources) {
  AudioClip* blip = Tone(0.15f);
  // A long burst of pickups: the pool recycles voices and never runs dry.
  for (int i = 0; i < 300; ++i) {
    AudioSource::PlayClipAtPoint(blip, Vector3{static_cast<float>(i), 1, 0}, 0.8f);
    // Three blips start per frame and each ends in its second frame (0.2 s > 0.15 s), so about six
    // overlap at a time although 300 are played.
    if (i % 3 == 0) Frames(1);
  }
  EXPECT_LE(AudioSystem::activeVoices(), AudioSystem::kMaxVoices);
  Frames(3);
  EXPECT_EQ(AudioSystem::activeVoices(), 0);

  // Long enough, with no frames run below, that no voice is freed by a sound ending.
  AudioClip* longClip = Tone(5.0f);
  for (int i = 0; i < AudioSystem::kMaxVoices; ++i) AudioSource::PlayClipAtPoint(longClip, Vector3{});
  EXPECT_EQ(AudioSystem::activeVoices(), AudioSystem::kMaxVoices);
  AudioSource* voice = Source(Tone(1.0f), "voice");
  voice->Play();
  EXPECT_TRUE(voice->isPlaying()) << "a source takes the oldest one-shot's voice when all are busy";
  AudioSource::PlayClipAtPoint(nullptr, Vector3{});  // no clip: nothing, no crash
  // Still exactly full: the source replaced a one-shot instead of adding a voice, and the null
  // clip took none.
  EXPECT_EQ(AudioSystem::activeVoices(), AudioSystem::kMaxVoices);
}

TEST_F(SilentAudio, SoundWorksWithoutInitAndAfterShutdown) {
  // Undoes the fixture's Init, so the Play below has to open the device on its own.
  AudioSystem::Shutdown();
  EXPECT_FALSE(AudioSystem::initialized());
  AudioSource* s = Source(Tone(0.3f));
  s->Play();
  EXPECT_TRUE(AudioSystem::initialized());
  EXPECT_TRUE(AudioSystem::silent());
  EXPECT_TRUE(s->isPlaying());
  // 0.3 s ends right on a frame boundary; the fourth frame makes the end certain despite rounding.
  Frames(4);
  EXPECT_FALSE(s->isPlaying()) << "the lazily opened silent device runs the same clock";
}

TEST_F(SilentAudio, SettingsAreClampedAndBadNumbersIgnored) {
  AudioSource* s = Source(Tone(1.0f));
  struct Case {
    // The same input goes to both setters: volume is kept within 0 to 1, pitch within 0 to 3. NaN
    // gives 1 for both, and since the row before left pitch at 3, that is a return to 1 and not
    // the old value kept.
    float in, volume, pitch;
  } cases[] = {{-1.0f, 0.0f, 0.0f}, {0.25f, 0.25f, 0.25f}, {7.0f, 1.0f, 3.0f}, {NAN, 1.0f, 1.0f}};
  for (const Case& c : cases) {
    s->SetVolume(c.in);
    s->SetPitch(c.in);
    EXPECT_FLOAT_EQ(s->volume(), c.volume) << c.in;
    EXPECT_FLOAT_EQ(s->pitch(), c.pitch) << c.in;
  }
  AudioListener::SetVolume(3.0f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
  AudioListener::SetVolume(-0.5f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
  s->SetPitch(0.0f);
  s->Play();
  // Ten frames would play the whole clip at pitch 1.
  Frames(10);
  EXPECT_TRUE(s->isPlaying()) << "pitch 0 holds the sound still";
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

}  // namespace

// Clips that arrive after the start (the browser's music): a source plays silently until the
// samples come, then from their beginning; a one-shot is not played late; a clip that never
// arrives stays silent and gives its voice back.
TEST_F(SilentAudio, LateClipsWaitForTheirSamples) {
  // The second callback holds a reference to this list, so the callbacks must be removed before it
  // goes out of scope.
  std::vector<AudioClip*> asked;
  // The first callback decides which paths are late; Load then returns a clip without samples, and
  // the second callback is given that clip when it is first played.
  AudioClip::SetLateFiles(
      {[](std::string_view p) { return p.starts_with("Late/"); }, [&asked](AudioClip& c) { asked.push_back(&c); }});
  AudioClip* music = AudioClip::Load("Late/music");
  AudioClip* lost = AudioClip::Load("Late/lost");
  ASSERT_TRUE(music && lost);
  EXPECT_TRUE(music->late());
  EXPECT_TRUE(asked.empty()) << "nothing is fetched before it is played";

  AudioSource* s = Source(music);
  s->SetLoop(true);
  s->Play();
  AudioSource::PlayClipAtPoint(lost, Vector3::zero());
  // One request from the source's Play and one from the one-shot, in that order.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], music);
  Frames(3);
  EXPECT_TRUE(s->isPlaying()) << "waiting counts as playing: the game does not start it again";
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  s->Play();
  EXPECT_EQ(asked.size(), 2u) << "asked for once";

  const AudioClip* tone = Tone(0.5f);
  // The samples go into the clip the source already holds, so nothing has to be assigned or
  // started again.
  music->Deliver(tone->channels(), tone->frequency(), tone->pcm());
  EXPECT_FALSE(music->late());
  EXPECT_FLOAT_EQ(music->length(), 0.5f);
  Frames(1);  // started at the end of this frame
  Frames(2);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.2f, 1e-4f);

  // No channels and no samples stand for a failed fetch: the clip stops being late but has nothing
  // to play.
  lost->Deliver(0, 0, {});
  EXPECT_FALSE(lost->late());
  AudioSource* quiet = Source(lost, "quiet");
  quiet->Play();
  Frames(1);
  EXPECT_FALSE(quiet->isPlaying());
  EXPECT_EQ(AudioSystem::activeVoices(), 1) << "only the music holds a voice";
  // Later tests would otherwise load "Late/" paths through callbacks that refer to this test's
  // list.
  AudioClip::SetLateFiles({});
}
