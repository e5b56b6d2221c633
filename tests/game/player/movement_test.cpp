// Reading the player's intent, the lanes, the bounce-back and the jump tuning.
#include <cmath>
#include <vector>

#include "RunFixture.h"
#include "game/player/PlayerController.h"
#include "game/progression/Conforto.h"

namespace {

using game::InputMovimentacao;
using game::PlayerController;
using runtest::RunFixture;

// A body with nothing but the controller on it, standing at z = 0 in the middle lane. Tests either
// read the intent alone through Read or let whole frames run.
class Movement : public RunFixture {
 protected:
  void SetUp() override {
    // The base fixture goes first, before any object is created.
    RunFixture::SetUp();
    corpo = eng::GameObject::Create("Jogador");
    pc = corpo->AddComponent<PlayerController>();
  }
  // Applies the queued events and reads this frame's intent.
  InputMovimentacao Read() {
    // Queued events become visible to the controller at the start of a frame. Each call is
    // therefore one frame of input, and tests must queue events before it.
    eng::Input::BeginFrame();
    return pc->GetInpt();
  }
  eng::GameObject* corpo = nullptr;
  PlayerController* pc = nullptr;
};

struct Swipe {
  const char* what;
  eng::Vector2 start;
  std::vector<eng::Vector2> moves;  // one frame each
  bool release;
  // Its length must be the number of moves, plus one if the touch is released; the press itself is
  // checked apart and has no entry.
  std::vector<InputMovimentacao> expected;  // per move frame, then the release frame
};

TEST_F(Movement, SwipeRules) {
  using I = InputMovimentacao;
  // Positions are in pixels with y growing upward, so 300 to 340 is a swipe up. More than 30 px
  // fires during the move: 31 does, 30 waits. On release a much shorter move counts, and the
  // larger axis decides: (2, 1) goes right.
  const std::vector<Swipe> cases = {
      {"31 px left fires at once", {300, 300}, {{269, 300}}, true, {I::ESQUERDA, I::NULO}},
      {"exactly 30 px waits for the release", {300, 300}, {{330, 300}}, true, {I::NULO, I::DIREITA}},
      {"a short touch resolves on release", {300, 300}, {{302, 301}}, true, {I::NULO, I::DIREITA}},
      {"a touch that never moved gives nothing", {300, 300}, {}, true, {I::NULO}},
      {"up jumps", {300, 300}, {{300, 340}}, false, {I::CIMA}},
      {"down does nothing", {300, 300}, {{300, 250}}, true, {I::NULO, I::NULO}},
      {"one swipe fires once", {300, 300}, {{250, 300}, {150, 300}}, true, {I::ESQUERDA, I::NULO, I::NULO}},
      {"the top fifth is ignored", {300, 800}, {{200, 800}}, true, {I::NULO, I::NULO}},
  };
  for (const Swipe& s : cases) {
    SCOPED_TRACE(s.what);
    // One case leaves its finger down ("up jumps" has no release), so the input is cleared before
    // the next press.
    eng::Input::Reset();
    Pointer(eng::InputEvent::PointerDown, s.start.x, s.start.y);
    EXPECT_EQ(Read(), I::NULO);
    size_t k = 0;
    for (eng::Vector2 m : s.moves) {
      Pointer(eng::InputEvent::PointerMove, m.x, m.y);
      // Guards the index below: a case with too few expected entries fails here instead of reading
      // past the end.
      ASSERT_LT(k, s.expected.size());
      EXPECT_EQ(Read(), s.expected[k++]);
    }
    if (s.release) {
      // The finger lifts where it last was, so the release adds no movement of its own.
      eng::Vector2 last = s.moves.empty() ? s.start : s.moves.back();
      Pointer(eng::InputEvent::PointerUp, last.x, last.y);
      ASSERT_LT(k, s.expected.size());
      EXPECT_EQ(Read(), s.expected[k++]);
    }
    // Catches the opposite mistake, a case that lists more results than it has frames.
    EXPECT_EQ(k, s.expected.size());
  }
}

// A slow frame (a phone's browser at ten frames a second) gets a whole gesture at once.
TEST_F(Movement, SwipesThatArriveInOneFrameAreTaken) {
  using I = InputMovimentacao;
  using E = eng::InputEvent;
  struct Ev {
    E::Type tipo;
    float x, y;
  };
  struct Caso {
    const char* what;
    // An empty inner list is a frame without events, needed where the intent comes out, or must
    // stay absent, after the gesture is over.
    std::vector<std::vector<Ev>> quadros;  // the events queued before each frame
    std::vector<I> expected;               // the intent read in each frame
  };
  // The frame that holds the press reads NULO in all these cases, even when the whole gesture is
  // in it, and the swipe comes out in the next frame. In the first case the lift is already over
  // by then and the jump must still arrive, once.
  const std::vector<Caso> cases = {
      {"down, moves and lift in one frame",
       {{{E::PointerDown, 270, 300}, {E::PointerMove, 270, 400}, {E::PointerMove, 270, 500}, {E::PointerUp, 270, 500}},
        {},
        {}},
       {I::NULO, I::CIMA, I::NULO}},
      {"the move and the lift in one frame",
       {{{E::PointerDown, 270, 300}}, {{E::PointerMove, 270, 450}, {E::PointerUp, 270, 450}}, {}},
       {I::NULO, I::CIMA, I::NULO}},
      {"a left flick in one frame",
       {{{E::PointerDown, 300, 300}, {E::PointerMove, 150, 310}, {E::PointerUp, 150, 310}}, {}},
       {I::NULO, I::ESQUERDA}},
      {"a right flick, lift in the next frame",
       {{{E::PointerDown, 200, 300}, {E::PointerMove, 380, 290}}, {{E::PointerUp, 380, 290}}},
       {I::NULO, I::DIREITA}},
      // A long flick up from the lower half lands in the buttons' strip before any frame saw it
      // on the way: it is still a jump. At sixty frames a second it fired half way up.
      {"a swipe up that lifts in the top fifth",
       {{{E::PointerDown, 270, 400}}, {{E::PointerMove, 270, 800}, {E::PointerUp, 270, 820}}},
       {I::NULO, I::CIMA}},
      {"a touch that begins in the top fifth is the buttons'",
       {{{E::PointerDown, 270, 900}}, {{E::PointerMove, 270, 600}}, {{E::PointerUp, 270, 500}}},
       {I::NULO, I::NULO, I::NULO}},
  };
  for (const Caso& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing the engine's input is not enough by itself, because the controller remembers a
    // gesture from one frame to the next.
    eng::Input::Reset();
    pc->GetInpt();  // no touch: clears what the last case left
    ASSERT_EQ(c.quadros.size(), c.expected.size());
    for (size_t f = 0; f < c.quadros.size(); ++f) {
      // All events of the frame are queued before the single Read, which is what makes them arrive
      // together.
      for (const Ev& e : c.quadros[f]) Pointer(e.tipo, e.x, e.y);
      EXPECT_EQ(Read(), c.expected[f]) << "frame " << f;
    }
  }
}

TEST_F(Movement, KeysBeatTouchesAndEachOther) {
  Pointer(eng::InputEvent::PointerDown, 300, 300);
  Read();
  // At 100 px this swipe would fire by itself, so the result below shows that the key was
  // preferred.
  Pointer(eng::InputEvent::PointerMove, 200, 300);  // a left swipe in the same frame
  Key(eng::KeyCode::RightArrow);
  EXPECT_EQ(Read(), InputMovimentacao::DIREITA);

  eng::Input::Reset();
  Key(eng::KeyCode::UpArrow);
  Key(eng::KeyCode::RightArrow);
  Key(eng::KeyCode::LeftArrow);
  // One frame yields one intent: with three arrows down, left is taken and the other two are
  // dropped.
  EXPECT_EQ(Read(), InputMovimentacao::ESQUERDA);
}

// One-hand taps on a 540 px wide screen: the tap's half picks the lane, a second finger
// jumps (and the first one's lift then does nothing), and swipes still work.
TEST_F(Movement, OneHandTapsChangeLaneByHalfAndJumpWithTwoFingers) {
  using I = InputMovimentacao;
  using E = eng::InputEvent;
  struct Ev {
    E::Type tipo;
    // Tells the fingers apart; a second number down while the first is still held is what makes
    // the jump.
    int dedo;
    float x, y;
  };
  struct Caso {
    const char* what;
    bool umaMao;
    std::vector<std::vector<Ev>> quadros;
    std::vector<I> expected;
  };
  // The halves meet at 270 px: a tap at 100 goes left and one at 400 goes right, even if it drifts
  // 10 px before the lift. Unlike a swipe, two fingers landing together give the jump in the very
  // frame of the press. Swipes take precedence over the half: from 100 to 200 goes right although
  // the touch lies on the left.
  const std::vector<Caso> cases = {
      {"a tap on the left half",
       true,
       {{{E::PointerDown, 0, 100, 300}}, {{E::PointerUp, 0, 100, 300}}},
       {I::NULO, I::ESQUERDA}},
      {"a tap on the right half, moved a little",
       true,
       {{{E::PointerDown, 0, 400, 300}}, {{E::PointerUp, 0, 390, 305}}},
       {I::NULO, I::DIREITA}},
      {"without the setting an unmoved tap does nothing",
       false,
       {{{E::PointerDown, 0, 100, 300}}, {{E::PointerUp, 0, 100, 300}}},
       {I::NULO, I::NULO}},
      {"a second finger jumps and the first lift is spent",
       true,
       {{{E::PointerDown, 0, 100, 300}},
        {{E::PointerDown, 1, 400, 300}},
        {{E::PointerUp, 1, 400, 300}},
        {{E::PointerUp, 0, 100, 300}}},
       {I::NULO, I::CIMA, I::NULO, I::NULO}},
      {"two fingers landing together jump",
       true,
       {{{E::PointerDown, 0, 100, 300}, {E::PointerDown, 1, 400, 300}}, {{E::PointerUp, 0, 100, 300}}},
       {I::CIMA, I::NULO}},
      {"without the setting a second finger does nothing",
       false,
       {{{E::PointerDown, 0, 100, 300}}, {{E::PointerDown, 1, 400, 300}}},
       {I::NULO, I::NULO}},
      {"a swipe up still jumps",
       true,
       {{{E::PointerDown, 0, 100, 300}}, {{E::PointerMove, 0, 100, 400}}},
       {I::NULO, I::CIMA}},
      {"a swipe right from the left half goes right",
       true,
       {{{E::PointerDown, 0, 100, 300}}, {{E::PointerMove, 0, 200, 300}}},
       {I::NULO, I::DIREITA}},
      {"a tap on the pause strip is the buttons'",
       true,
       {{{E::PointerDown, 0, 100, 900}}, {{E::PointerUp, 0, 100, 900}}},
       {I::NULO, I::NULO}},
  };
  for (const Caso& c : cases) {
    SCOPED_TRACE(c.what);
    // Set before the controller reads anything, so the frame that clears the last case already
    // runs under this case's setting.
    game::Conforto::Get().toqueUmaMao = c.umaMao;
    eng::Input::Reset();
    pc->GetInpt();
    ASSERT_EQ(c.quadros.size(), c.expected.size());
    for (size_t f = 0; f < c.quadros.size(); ++f) {
      for (const Ev& e : c.quadros[f]) {
        // The event is built by hand because it needs a pointer number, which the Pointer helper
        // is not given.
        eng::InputEvent ev{e.tipo};
        ev.pointerId = e.dedo;
        ev.position = {e.x, e.y};
        eng::Input::PushEvent(ev);
      }
      EXPECT_EQ(Read(), c.expected[f]) << "frame " << f;
    }
  }
  // The settings are shared by the whole process; dropping them keeps the one-hand mode out of the
  // tests that follow.
  game::Conforto::Descartar();
}

TEST_F(Movement, RemappedKeysReplaceTheArrowsExceptOnAController) {
  using I = InputMovimentacao;
  game::Conforto& c = game::Conforto::Get();
  // Associar can refuse a key, and the cases below mean nothing unless both bindings were
  // accepted.
  ASSERT_TRUE(c.Associar(game::AcaoDoTeclado::PULAR, eng::KeyCode::W));
  ASSERT_TRUE(c.Associar(game::AcaoDoTeclado::ESQUERDA, eng::KeyCode::A));
  // A remapped action loses its arrow: with jump on W, the up arrow gives nothing. Right was not
  // remapped and keeps its arrow. With one gamepad connected the up arrow jumps again, whatever
  // the keyboard bindings say.
  struct Caso {
    eng::KeyCode k;
    int pads;
    I expected;
  } cases[] = {{eng::KeyCode::W, 0, I::CIMA},
               {eng::KeyCode::UpArrow, 0, I::NULO},
               {eng::KeyCode::A, 0, I::ESQUERDA},
               {eng::KeyCode::LeftArrow, 0, I::NULO},
               {eng::KeyCode::RightArrow, 0, I::DIREITA},
               {eng::KeyCode::UpArrow, 1, I::CIMA}};
  for (const Caso& k : cases) {
    SCOPED_TRACE(eng::KeyCodeName(k.k));
    eng::Input::Reset();
    // Comes after Reset and is set in each case, so the count never depends on the case before.
    eng::Input::SetGamepadCount(k.pads);
    Key(k.k);
    EXPECT_EQ(Read(), k.expected);
  }
  eng::Input::Reset();
  game::Conforto::Descartar();
}

TEST_F(Movement, NoInputDuringBounceOrPushBack) {
  PlayerController::rebateu = true;
  Key(eng::KeyCode::LeftArrow);
  EXPECT_EQ(Read(), InputMovimentacao::NULO);
  // Switched off before the second half, so that foraDosLimites has to block the key without help.
  PlayerController::rebateu = false;
  PlayerController::foraDosLimites = true;
  eng::Input::Reset();
  Key(eng::KeyCode::LeftArrow);
  EXPECT_EQ(Read(), InputMovimentacao::NULO);
}

TEST_F(Movement, LaneChangeTakesHalfASecondAndStopsAtTheOuterLane) {
  pc->SetControlavel(true);
  Key(eng::KeyCode::LeftArrow);
  // PassoDeEntrada is called directly here, outside a full frame, so the queued key has to be
  // delivered by hand.
  eng::Input::BeginFrame();
  EXPECT_EQ(pc->PassoDeEntrada(), InputMovimentacao::ESQUERDA);
  // Left is toward positive z: the lanes lie at 1.5, 0 and -1.5.
  EXPECT_FLOAT_EQ(PlayerController::zDestino, 1.5f);
  // Already heading for the outer lane: a further swipe outward changes nothing.
  eng::Input::Reset();
  Key(eng::KeyCode::LeftArrow);
  eng::Input::BeginFrame();
  // The comparison is with the lane being headed for, not with the body's place: the body has not
  // moved yet, and the swipe is refused all the same.
  EXPECT_EQ(pc->PassoDeEntrada(), InputMovimentacao::NULO);
  EXPECT_FLOAT_EQ(PlayerController::zDestino, 1.5f);

  Frame();
  const float z1 = corpo->transform()->position().z;
  EXPECT_GT(z1, 0.0f);
  EXPECT_LT(z1, 0.2f);     // eases out: the first step is small
  Frames(27, 1.0 / 60.0);  // 0.47 s: still under way
  EXPECT_TRUE(PlayerController::mudarFaixa);
  // Brings the total to about 0.52 s, just past the half second, so the change must be over and
  // the body exactly on the lane.
  Frames(3, 1.0 / 60.0);
  EXPECT_FALSE(PlayerController::mudarFaixa);
  EXPECT_FLOAT_EQ(corpo->transform()->position().z, 1.5f);
}

TEST_F(Movement, OutOfBoundsStartsAFastPushBack) {
  // Lets the controller run one ordinary frame before the body is put out of bounds.
  Frame();
  // Just beyond the 1.51 limit, so the push back starts with almost no distance to cover.
  corpo->transform()->SetPosition({0, 0, 1.52f});
  Frame();
  EXPECT_TRUE(PlayerController::foraDosLimites);
  EXPECT_FLOAT_EQ(PlayerController::zDestino, 1.5f);
  // Restarted each frame while still past 1.51, then 10 per second: done within 0.2 s.
  Frames(5, 1.0 / 60.0);
  // Five frames are 0.083 s, which at 10 per second is about 0.83 of the way: not yet finished.
  // The seven after them pass the end.
  EXPECT_TRUE(PlayerController::foraDosLimites);
  Frames(7, 1.0 / 60.0);
  EXPECT_FALSE(PlayerController::foraDosLimites);
  EXPECT_FLOAT_EQ(corpo->transform()->position().z, 1.5f);
}

TEST_F(Movement, BounceBackTargets) {
  struct Caso {
    const char* what;
    // The body's z, the lane it was changing to, where the obstacle touched it, and the lane it
    // must be sent to.
    float bodyZ, target, contactZ, expected;
  };
  // What counts is whether the contact lies between the body and its target. From 1.1 toward 0, a
  // contact at 0.5 is in the way and sends the body back to 1.5; one at 1.6 is behind it, so it
  // carries on to 0. The cases from the right are the mirror image.
  const Caso cases[] = {
      {"from the middle toward the left goes back to the middle", 0.4f, 1.5f, 0.9f, 0.0f},
      {"from the left toward the middle, obstacle on the middle's side, back left", 1.1f, 0.0f, 0.5f, 1.5f},
      {"from the left toward the middle, obstacle behind, to the middle", 1.1f, 0.0f, 1.6f, 0.0f},
      {"from the right toward the middle, obstacle on the middle's side, back right", -1.1f, 0.0f, -0.5f, -1.5f},
      {"from the right toward the middle, obstacle behind, to the middle", -1.1f, 0.0f, -1.6f, 0.0f},
  };
  for (const Caso& c : cases) {
    SCOPED_TRACE(c.what);
    // The bounce flag is static and still set from the last case; without this the next Rebater
    // would be ignored.
    PlayerController::Resetar();
    corpo->transform()->SetPosition({0, 0, c.bodyZ});
    // The target has to be set before the hit, because Rebater works out the new lane from it.
    pc->SetNovoZ(c.target);
    pc->Rebater({0, 0, c.contactZ});
    EXPECT_TRUE(PlayerController::rebateu);
    EXPECT_FLOAT_EQ(PlayerController::zDestino, c.expected);
    // A second hit during the bounce changes nothing.
    pc->Rebater({0, 0, -c.contactZ});
    // The mirrored contact could change the answer if it were heeded: in the third case it falls
    // at -1.6, on the middle's side, which would send the body back to 1.5.
    EXPECT_FLOAT_EQ(PlayerController::zDestino, c.expected);
  }
}

TEST_F(Movement, JumpTuningAtHighSpeed) {
  struct Caso {
    // The speed given, then the two jump values expected after the adjustment.
    float v, f, h;
  } const cases[] = {{10, 1.0f, 0.5f},   {23.9f, 1.0f, 0.5f}, {24, 1.0f, 0.5f},
                     {29, 1.15f, 0.25f}, {34, 1.3f, 0.0f},    {50, 1.3f, 0.0f}};
  // Both values stay put up to 24, change in a straight line and stop at 34. At 29, half way, the
  // first has gained half of 0.3 (1.15) and the second has lost half of 0.5 (0.25). At 50 they are
  // the same as at 34.
  for (const Caso& c : cases) {
    SCOPED_TRACE(c.v);
    // AjustePulo writes its results into these, so each case starts again from the base values.
    float f = 1.0f, h = 0.5f;
    PlayerController::AjustePulo(c.v, f, h);
    EXPECT_NEAR(f, c.f, 1e-5f);
    EXPECT_NEAR(h, c.h, 1e-5f);
  }
}

}  // namespace
