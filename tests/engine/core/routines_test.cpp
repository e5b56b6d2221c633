/*
 * Drives coroutines through simulated frames and checks when they start, resume and end. A host
 * component offers small routine bodies that write to a log, so the tests read progress from its
 * size and entries. StartCoroutine runs a body up to its first wait, and later frames resume it
 * once that wait is over. LiveCount tells whether stopped or finished routines are really gone.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"

using namespace eng;

namespace {
struct Host : Behaviour {
  std::vector<std::string> log;
  Coroutine inner;

  Rotina Waits(float s) {
    log.push_back("begin");
    co_await Esperar(s);
    log.push_back("after wait");
  }
  Rotina EveryFrame(int n) {
    for (int i = 0; i < n; ++i) {
      log.push_back("tick" + std::to_string(i));
      co_await ProximoQuadro();
    }
  }
  Rotina Child() {
    log.push_back("child begin");
    co_await Esperar(0.1f);
    log.push_back("child end");
  }
  Rotina Parent() {
    log.push_back("parent begin");
    co_await Child();
    log.push_back("parent end");
  }
  Rotina WaitsForStarted() {
    // The member is read as soon as this body starts, so inner must be assigned before the routine
    // is started.
    co_await inner;
    log.push_back("saw inner end");
  }
  bool flag = false;
  Rotina Until() {
    co_await EsperarAte([this] { return flag; });
    log.push_back("flag seen");
  }
};

class Routines_ : public testsupport::EngineTest {
 protected:
  Host* host = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    host = GameObject::Create("host")->AddComponent<Host>();
  }
};
}  // namespace

TEST_F(Routines_, RunsEagerlyToFirstWaitThenAfterScaledSeconds) {
  host->StartCoroutine(host->Waits(0.5f));
  EXPECT_EQ(host->log, (std::vector<std::string>{"begin"})) << "the body runs at once up to its first wait";
  Frames(24, 0.02);  // 0.48 s
  EXPECT_EQ(host->log.size(), 1u);
  // Together 26 frames make 0.52 s; the spare 0.02 s past the wait keeps float rounding from
  // deciding the result.
  Frames(2, 0.02);
  EXPECT_EQ(host->log.back(), "after wait");
}

TEST_F(Routines_, PausedTimeScaleHoldsScaledWaits) {
  host->StartCoroutine(host->Waits(0.1f));
  Time::timeScale = 1e-7f;
  // At this scale the four seconds count as only 4e-7 s, far short of the 0.1 s wait.
  Frames(200, 0.02);  // four real seconds
  EXPECT_EQ(host->log.size(), 1u);
  Time::timeScale = 1.0f;
  Frames(6, 0.02);
  EXPECT_EQ(host->log.back(), "after wait");
}

TEST_F(Routines_, NextFrameResumesOncePerFrame) {
  host->StartCoroutine(host->EveryFrame(3));
  EXPECT_EQ(host->log.size(), 1u);
  Frame();
  EXPECT_EQ(host->log.size(), 2u);
  // The first of these frames logs tick2, the second resumes past the last wait and ends the body,
  // and the third shows that nothing follows.
  Frame();
  Frame();
  Frame();
  EXPECT_EQ(host->log, (std::vector<std::string>{"tick0", "tick1", "tick2"}));
  EXPECT_EQ(Routines::LiveCount(), 0u);
}

TEST_F(Routines_, StopsOnDeactivationButNotOnDisable) {
  host->StartCoroutine(host->EveryFrame(100));
  host->SetEnabled(false);
  Frames(2);
  // tick0 came at the start, and the two frames added tick1 and tick2.
  EXPECT_EQ(host->log.size(), 3u) << "a disabled component's routines keep running";
  host->gameObject()->SetActive(false);
  Frames(2);
  host->gameObject()->SetActive(true);
  Frames(2);
  EXPECT_EQ(host->log.size(), 3u) << "deactivation stops them for good";
  EXPECT_EQ(Routines::LiveCount(), 0u);
}

TEST_F(Routines_, StopsWhenTheObjectIsDestroyed) {
  host->StartCoroutine(host->EveryFrame(100));
  Destroy(host->gameObject());
  Frames(3);
  EXPECT_EQ(Routines::LiveCount(), 0u);
}

TEST_F(Routines_, AwaitingAnotherRoutine) {
  host->StartCoroutine(host->Parent());
  EXPECT_EQ(host->log, (std::vector<std::string>{"parent begin", "child begin"}));
  // 0.08 s is short of the child's 0.1 s; the three frames further down bring the total to 0.14 s.
  Frames(4, 0.02);
  EXPECT_EQ(host->log.size(), 2u);
  Frames(3, 0.02);
  EXPECT_EQ(host->log, (std::vector<std::string>{"parent begin", "child begin", "child end", "parent end"}))
      << "the parent continues in the frame its child ends";

  host->log.clear();
  host->inner = host->StartCoroutine(host->Waits(0.05f));
  host->StartCoroutine(host->WaitsForStarted());
  EXPECT_TRUE(host->inner.running());
  Frames(5, 0.02);
  EXPECT_FALSE(host->inner.running());
  EXPECT_EQ(host->log.back(), "saw inner end");
}

TEST_F(Routines_, StopCoroutineAndStopAll) {
  Coroutine a = host->StartCoroutine(host->EveryFrame(100));
  host->StartCoroutine(host->Until());
  host->StopCoroutine(a);
  EXPECT_FALSE(a.running());
  Frames(2);
  // Only tick0 is there: the ticking routine was stopped before any frame ran, and the other logs
  // nothing until flag is set.
  EXPECT_EQ(host->log.size(), 1u);
  host->flag = true;
  Frame();
  EXPECT_EQ(host->log.back(), "flag seen");
  host->StartCoroutine(host->EveryFrame(100), "loop");
  host->StartCoroutine(host->Waits(5));
  host->StopCoroutine("loop");
  EXPECT_EQ(Routines::LiveCount(), 1u);
  host->StopAllCoroutines();
  EXPECT_EQ(Routines::LiveCount(), 0u);
}

namespace {
struct SelfStopper : Behaviour {
  int ticks = 0;
  Rotina Loop() {
    while (true) {
      ++ticks;
      if (ticks == 3) gameObject()->SetActive(false);  // stops this very routine while it runs
      // SetActive returns into this body, which still has to reach the wait, so the coroutine's
      // frame must outlive the stop request.
      co_await ProximoQuadro();
    }
  }
};
}  // namespace

TEST_F(Routines_, ARoutineThatDeactivatesItsOwnObjectEndsSafely) {
  auto* s = GameObject::Create("s")->AddComponent<SelfStopper>();
  s->StartCoroutine(s->Loop());
  Frames(6);
  EXPECT_EQ(s->ticks, 3);
  EXPECT_EQ(Routines::LiveCount(), 0u);
}
