#include "engine/animation/Animation.h"

#include "RenderFixture.h"

using namespace eng;

namespace {
class Contador : public Behaviour {
 public:
  std::vector<std::string> calls;
  bool ReceiveMessage(std::string_view name) override {
    calls.emplace_back(name);
    return true;
  }
};
}  // namespace

class AnimationTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    root = GameObject::Create("Modelo");
    GameObject* hips = GameObject::Create("Quadril", root->transform());
    leg = GameObject::Create("Perna", hips->transform())->transform();
    anim = root->AddComponent<Animation>();
    // "sobe": the leg rises 0 → 10 over one second; "gira": it turns 0 → 90° about y.
    auto up = AnimationClip::Create("sobe", WrapMode::Loop);
    up->AddPositionKey("Quadril/Perna", 0, {0, 0, 0});
    up->AddPositionKey("Quadril/Perna", 1, {0, 10, 0});
    anim->AddClip(up);
    auto turn = AnimationClip::Create("gira", WrapMode::Once);
    turn->AddPositionKey("Perna", 0, {0, 20, 0});
    turn->AddEulerKey("Perna", 0, {0, 0, 0});
    turn->AddEulerKey("Perna", 1, {0, 90, 0});
    anim->AddClip(turn);
  }
  GameObject* root = nullptr;
  Transform* leg = nullptr;
  Animation* anim = nullptr;
};

TEST_F(AnimationTest, ClipsSampleLinearlyAndWrapByMode) {
  ASSERT_TRUE(anim->Play("sobe"));
  struct Step {
    float dt, y;
    bool playing;
  } loop[] = {{0.25f, 2.5f, true}, {0.5f, 7.5f, true}, {0.5f, 2.5f, true}, {1.0f, 2.5f, true}};
  for (const Step& s : loop) {
    anim->Advance(s.dt);
    EXPECT_NEAR(leg->localPosition().y, s.y, 1e-4f);
    EXPECT_EQ(anim->IsPlaying("sobe"), s.playing);
  }
  EXPECT_NEAR((*anim)["sobe"].normalizedTime(), 2.25f, 1e-4f);

  // Once: the last pose stays and the clip stops at its end.
  anim->Play("gira");
  anim->Advance(0.5f);
  EXPECT_NEAR(Quaternion::Angle(leg->localRotation(), Quaternion::Euler(0, 45, 0)), 0.0f, 0.1f);
  EXPECT_FALSE(anim->IsPlaying("sobe"));
  anim->Advance(0.75f);
  EXPECT_NEAR(Quaternion::Angle(leg->localRotation(), Quaternion::Euler(0, 90, 0)), 0.0f, 0.1f);
  EXPECT_FALSE(anim->IsPlaying("gira"));
  EXPECT_FALSE(anim->isPlaying());

  // ClampForever holds the end and keeps playing; speed scales time.
  (*anim)["gira"].wrapMode = WrapMode::ClampForever;
  (*anim)["gira"].speed = 2.0f;
  anim->Play("gira");
  anim->Advance(0.25f);
  EXPECT_NEAR(Quaternion::Angle(leg->localRotation(), Quaternion::Euler(0, 45, 0)), 0.0f, 0.1f);
  anim->Advance(5.0f);
  EXPECT_TRUE(anim->IsPlaying("gira"));
  EXPECT_NEAR(Quaternion::Angle(leg->localRotation(), Quaternion::Euler(0, 90, 0)), 0.0f, 0.1f);
}

TEST_F(AnimationTest, CrossFadeMovesWeightsOverTimeAndBlendsThePose) {
  (*anim)["gira"].wrapMode = WrapMode::Loop;
  anim->Play("sobe");
  anim->Advance(0.0f);
  anim->CrossFade("gira", 0.4f);
  struct Step {
    float dt, wSobe, wGira;
  } steps[] = {{0.1f, 0.75f, 0.25f}, {0.1f, 0.5f, 0.5f}, {0.2f, 0.0f, 1.0f}};
  for (const Step& s : steps) {
    anim->Advance(s.dt);
    EXPECT_NEAR(anim->GetState("gira")->weight, s.wGira, 1e-4f);
    if (s.wSobe > 0) {
      EXPECT_NEAR(anim->GetState("sobe")->weight, s.wSobe, 1e-4f);
    }
    if (s.wGira == 0.5f) {
      // Half of "sobe" at t 0.2 (y 2) and half of "gira" (y 20).
      EXPECT_NEAR(leg->localPosition().y, 0.5f * 2.0f + 0.5f * 20.0f, 1e-3f);
    }
  }
  EXPECT_FALSE(anim->IsPlaying("sobe"));
  EXPECT_TRUE(anim->IsPlaying("gira"));
  EXPECT_NEAR(leg->localPosition().y, 20.0f, 1e-4f);
  // Fading to the clip already playing at full weight changes nothing.
  float t = anim->GetState("gira")->time;
  anim->CrossFade("gira", 0.3f);
  anim->Advance(0.1f);
  EXPECT_NEAR(anim->GetState("gira")->time, t + 0.1f, 1e-5f);
  EXPECT_EQ(anim->GetState("gira")->weight, 1.0f);
}

TEST_F(AnimationTest, EventsFireOncePerLoopWhateverTheFrameSize) {
  auto* rec = root->AddComponent<Contador>();
  AnimationClip* clip = anim->GetClip("sobe");
  clip->AddEvent(0.25f, "EmitirSom");
  clip->AddEvent(0.0f, "Inicio");
  clip->AddEvent(0.25f, "EmitirSom");  // the same event twice is kept once
  ASSERT_EQ(clip->events().size(), 2u);
  anim->Play("sobe");
  for (int i = 0; i < 30; ++i) anim->Advance(0.1f);  // three loops in small steps
  EXPECT_EQ(std::count(rec->calls.begin(), rec->calls.end(), "EmitirSom"), 3);
  EXPECT_EQ(std::count(rec->calls.begin(), rec->calls.end(), "Inicio"), 3);
  rec->calls.clear();
  anim->Advance(2.0f);  // one long frame over two loops
  EXPECT_EQ(std::count(rec->calls.begin(), rec->calls.end(), "EmitirSom"), 2);
  rec->calls.clear();
  (*anim)["sobe"].speed = 0.0f;
  anim->Advance(1.0f);
  EXPECT_TRUE(rec->calls.empty());
}

TEST_F(AnimationTest, UnknownNamesAreHarmlessAndSamplingRunsInTheFrame) {
  EXPECT_FALSE(anim->Play("voando"));
  anim->CrossFade("voando");
  (*anim)["voando"].speed = 3.0f;  // a scratch state: nothing changes
  EXPECT_EQ(anim->GetState("voando"), nullptr);
  EXPECT_FALSE(anim->isPlaying());
  // Played automatically at Start, advanced in LateUpdate with the frame time.
  anim->defaultClip = "sobe";
  Frame(0.02);
  Frame(0.1);
  EXPECT_TRUE(anim->IsPlaying("sobe"));
  EXPECT_NEAR(leg->localPosition().y, 1.2f, 1e-3f);  // 0.12 s into the rise
}
