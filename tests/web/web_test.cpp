// The web build: the same seed and input end in the same state natively and in WebAssembly
// (under node), and the page plays by touch in headless Chromium (tests/web/play.mjs drives it,
// these tests judge what it saw). Skipped when there is no web build (scripts/web makes one).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

fs::path WebDir() {
  if (const char* d = std::getenv("ZAN_WEB_DIR"); d && *d) return d;
  return fs::path(ZAN_SOURCE_DIR) / "build-web";
}

bool HaveWebBuild() {
  return fs::exists(WebDir() / "index.html") && fs::exists(WebDir() / "zandorinho-node.js") &&
         fs::exists(fs::path(ZAN_SOURCE_DIR) / "tests/web/node_modules/puppeteer-core");
}

std::string Slurp(const fs::path& p) {
  std::ifstream f(p);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

struct Fim {
  std::string hash;
  std::string content;  // the geometry the game generated
  double distance = 0;
  long frames = 0;
  std::string state;
};

// One headless run of `exe` (the native executable, or "node …zandorinho-node.js").
Fim Jogar(const std::string& exe, const fs::path& pasta, const std::string& args) {
  fs::remove_all(pasta);
  fs::create_directories(pasta);
  const fs::path rel = pasta / "r.json";
  const std::string cmd = exe + " --headless --fixed-dt 0.0333333 " + args + " --data-dir " + pasta.string() +
                          " --report " + rel.string() + " > " + (pasta / "saida.txt").string() + " 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd << "\n" << Slurp(pasta / "saida.txt");
  json j = json::parse(Slurp(rel), nullptr, false);
  if (!j.is_object()) return {};
  return {j.value("state_hash", std::string()), j.value("content_hash", std::string()), j["run"].value("distance", 0.0),
          j.value("frames", 0L), j["run"].value("state", std::string())};
}

class WebBuild : public ::testing::Test {
 protected:
  fs::path base;
  void SetUp() override {
    if (!HaveWebBuild()) GTEST_SKIP() << "no web build in " << WebDir() << " (scripts/web builds it)";
    base = fs::temp_directory_path() / ("zan_web_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(base);
    fs::create_directories(base);
  }
  void TearDown() override {
    std::error_code ec;
    if (!HasFailure()) fs::remove_all(base, ec);
  }
};

}  // namespace

TEST_F(WebBuild, NativeAndWebAssemblyEndInTheSameStateFromOneSeedAndInput) {
  const fs::path script = base / "entrada.txt";
  {
    std::ofstream s(script);
    s << "5.0 swipe left\n6.5 key Up\n8.0 swipe right\n9.0 swipe right\n11.0 key Left\n"
         "12.5 swipe up\n14.0 keydown Right\n14.2 keyup Right\n16.0 key Up\n";
  }
  const std::string node = "node " + (WebDir() / "zandorinho-node.js").string();
  struct Caso {
    const char* nome;
    std::string args;
  } casos[] = {
      {"script", "--seconds 25 --start-run --seed 11 --script " + script.string()},
      // The bot plays a long run: physics, pools, speed-ups, stage changes.
      {"autoplay", "--seconds 90 --start-run --autoplay --seed 4"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const Fim nativo = Jogar(ZAN_EXE, base / (std::string(c.nome) + "_nativo"), c.args);
    const Fim web = Jogar(node, base / (std::string(c.nome) + "_wasm"), c.args);
    ASSERT_FALSE(nativo.hash.empty());
    // The track now begins at the runner's feet, so blind swipes meet obstacles within metres.
    EXPECT_GT(nativo.distance, 30.0) << "the run got going";
    EXPECT_EQ(nativo.frames, web.frames);
    EXPECT_EQ(nativo.hash, web.hash);
    // Built alike: a compiler that reads the mesh builders differently shows here first.
    ASSERT_FALSE(nativo.content.empty());
    EXPECT_EQ(nativo.content, web.content);
    EXPECT_DOUBLE_EQ(nativo.distance, web.distance);
    EXPECT_EQ(nativo.state, web.state);
  }
  // The hash tells runs apart: another seed in WebAssembly lays another track.
  const Fim outra = Jogar(node, base / "outra", "--seconds 25 --start-run --seed 12 --script " + script.string());
  const Fim nativo = Jogar(ZAN_EXE, base / "script_nativo", casos[0].args);
  EXPECT_NE(outra.hash, nativo.hash);
}

TEST_F(WebBuild, ThePagePlaysByTouchAndKeepsTheProfileAcrossAReload) {
  const fs::path shot = base / "run.png";
  const fs::path out = base / "play.json";
  const std::string cmd = "node " + (fs::path(ZAN_SOURCE_DIR) / "tests/web/play.mjs").string() + " " +
                          WebDir().string() + " " + shot.string() + " > " + out.string() + " 2> " +
                          (base / "play.err").string();
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd << "\n" << Slurp(base / "play.err");
  json j = json::parse(Slurp(out), nullptr, false);
  ASSERT_TRUE(j.is_object()) << Slurp(out) << Slurp(base / "play.err");
  ASSERT_FALSE(j.contains("error")) << j["error"].get<std::string>() << "\nsteps: " << j["steps"].dump(1);

  // Loaded: the game scene, idle, the store in IndexedDB, the canvas in device pixels.
  const json& loaded = j["steps"][0];
  EXPECT_EQ(loaded["scene"], "Jogo");
  EXPECT_EQ(loaded["state"], "idle");
  EXPECT_EQ(loaded["store"], "indexeddb");
  EXPECT_EQ(loaded["screen"], json::array({780, 1688})) << "390x844 CSS pixels at device scale 2";

  // A tap on the runner starts the run; sound runs after the first touch.
  EXPECT_NE(j["steps"][1]["state"], "idle");
  ASSERT_FALSE(j["audioAfterTouch"].empty());
  EXPECT_EQ(j["audioAfterTouch"][0], "running");

  // Lanes: 1 is the middle, 2 the runner's left, 0 his right. Left, right, right, left. The
  // track meets him with obstacles within seconds, so a blind swipe may find him already fallen:
  // every swipe made while he runs must move him one lane its way (even one that takes him into
  // an obstacle), and at least one must. One that finds him fallen when it lands moves nothing.
  int vivas = 0;
  for (const json& w : j["laneSwipes"]) {
    if (w["stateBefore"] != "running") continue;
    if (w["state"] != "running" && w["after"] == w["before"]) continue;
    ++vivas;
    EXPECT_EQ(w["after"].get<int>(), w["before"].get<int>() + (w["name"] == "left" ? 1 : -1)) << w.dump();
  }
  EXPECT_GE(vivas, 1) << j["steps"].dump(1);
  EXPECT_GT(j["jumpHeight"].get<double>(), 0.3) << "a swipe up jumps (sampled, so below the apex)";
  // At about ten frames a second a quick flick arrives whole between two frames: one jump.
  EXPECT_LT(j["slowSwipe"]["fps"].get<double>(), 30.0) << "the page was not slowed down";
  EXPECT_EQ(j["slowSwipe"]["jumps"], 1) << j["slowSwipe"].dump();
  EXPECT_GT(j["slowSwipe"]["jumpHeight"].get<double>(), 0.3) << j["slowSwipe"].dump();
  if (j["runGoesOn"]["state"] == "running") {
    EXPECT_GT(j["runGoesOn"]["distanceAfter"].get<double>(), j["runGoesOn"]["distanceBefore"].get<double>() + 3.0);
  }

  // The screenshot is the game, not a blank or single-colour canvas.
  EXPECT_GT(j["screenshot"]["colours"].get<int>(), 100);
  EXPECT_GT(j["screenshot"]["luminanceStdDev"].get<double>(), 10.0);

  // The profile saved at the end of the run is there after a reload.
  ASSERT_TRUE(j["savedProfile"].is_object());
  EXPECT_GT(j["savedProfile"]["pi"]["dt"].get<int>(), 0) << "the run's distance is in the career total";
  EXPECT_EQ(j["reloadedProfile"], j["savedProfile"]);
  EXPECT_EQ(j["reloadStore"], "indexeddb");

  // A hidden tab is an application pause; showing it again ends the pause; sound waits meanwhile.
  EXPECT_TRUE(j["pausedWhenHidden"].get<bool>());
  EXPECT_EQ(j["audioWhenHidden"], json::array({"suspended"}));
  EXPECT_FALSE(j["pausedWhenShown"].get<bool>());
  EXPECT_TRUE(j["consoleErrors"].empty()) << j["consoleErrors"].dump(1);

  // IndexedDB refused: the game still runs, in memory, and the page says so.
  const json& r = j["refused"];
  EXPECT_EQ(r["store"], "memory");
  EXPECT_GT(r["framesAdvanced"].get<int>(), 0);
  EXPECT_TRUE(r["note"]["shown"].get<bool>());
  EXPECT_NE(r["note"]["text"].get<std::string>().find("nothing will be saved"), std::string::npos);
}

TEST_F(WebBuild, ThePhoneAppInstallsPlaysOfflineKeepsOutOfTheNotchAndScalesTheScene) {
  const fs::path shot = base / "notch.png";
  const fs::path out = base / "pwa.json";
  const std::string cmd = "node " + (fs::path(ZAN_SOURCE_DIR) / "tests/web/pwa.mjs").string() + " " +
                          WebDir().string() + " " + shot.string() + " > " + out.string() + " 2> " +
                          (base / "pwa.err").string();
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd << "\n" << Slurp(base / "pwa.err");
  json j = json::parse(Slurp(out), nullptr, false);
  ASSERT_TRUE(j.is_object()) << Slurp(out) << Slurp(base / "pwa.err");
  ASSERT_FALSE(j.contains("error")) << j["error"].get<std::string>() << "\n" << j.dump(1);

  // Installable: Chromium finds nothing missing; one cache, named after this build, holds it all.
  EXPECT_TRUE(j["controlled"].get<bool>());
  EXPECT_EQ(j["installabilityErrors"], json::array()) << j["installabilityErrors"].dump(1);
  EXPECT_EQ(j["manifestErrors"], json::array());
  const std::string cache = "zandorinho-" + j["buildId"].get<std::string>();
  EXPECT_EQ(j["caches"]["names"], json::array({cache}));
  const json& files = j["caches"]["files"][cache];
  for (const char* f : {"/index.html", "/index.js", "/index.wasm", "/index.data", "/manifest.webmanifest",
                        "/online.json", "/icons/zandorinho-512.png", "/icons/zandorinho-maskable-512.png"})
    EXPECT_NE(std::find(files.begin(), files.end(), f), files.end()) << f << " is not cached";

  // 47 and 34 CSS pixels at device scale 3: the layout knows, the pause button moves below the notch.
  EXPECT_EQ(j["screen"], json::array({1170, 2532}));
  EXPECT_EQ(j["safeAreaBefore"], json::array({0, 0, 0, 0}));
  EXPECT_EQ(j["safeAreaAfter"], json::array({141, 0, 102, 0}));
  EXPECT_GE(j["pauseButtonAfter"][1].get<double>(), 141.0) << "the pause button is under the notch";
  EXPECT_NEAR(j["pauseButtonAfter"][1].get<double>() - j["pauseButtonBefore"][1].get<double>(), 141.0, 1.0);

  // Touch and navigator.vibrate: a phone, whose pause panel has the vibration switch.
  EXPECT_TRUE(j["vibrationMotor"].get<bool>());
  EXPECT_NE(j["pausePanel"]["resume"], "") << "the pause panel did not show";
  EXPECT_NE(j["pausePanel"]["vibrate"], "") << "no vibration switch on a phone's pause panel";

  // Awake during the run, free in the menu.
  EXPECT_TRUE(j["keepAwakeInRun"].get<bool>());
  EXPECT_TRUE(j["pageAwake"].get<bool>());
  EXPECT_FALSE(j["keepAwakeInMenu"].get<bool>());

  // Offline: the reload starts from the worker's cache and the run goes on.
  const json& off = j["offline"];
  EXPECT_FALSE(off["online"].get<bool>());
  EXPECT_TRUE(off["controlled"].get<bool>());
  EXPECT_EQ(off["scene"], "Jogo");
  EXPECT_EQ(off["store"], "indexeddb");
  EXPECT_GT(off["distanceLater"].get<double>(), off["distance"].get<double>() + 10.0);

  // Two canvases: the scene's at its scaled size, the GUI's at the device pixels it covers,
  // drawn again only when the GUI changes (not while the pause menu stands still).
  const json& l = j["layers"];
  const double sc = l["scale"].get<double>();
  EXPECT_EQ(l["scene"], json::array({std::lround(1170 * sc), std::lround(2532 * sc)})) << l.dump();
  EXPECT_TRUE(l["shown"].get<bool>());
  EXPECT_EQ(l["gui"], json::array({l["box"][2], l["box"][3]})) << l.dump();
  EXPECT_EQ(l["gui"], l["guiDevicePixels"]) << "the GUI's pixels are the screen's, one to one";
  EXPECT_LE(l["box"][1].get<int>() + l["box"][3].get<int>(), 2532) << l.dump();
  // (One draw is allowed for a last step of the menu's entrance on a heavily loaded machine.)
  EXPECT_GE(l["pausedFrames"].get<int>(), 3);
  EXPECT_LE(l["pausedDraws"].get<int>(), 1) << "the still pause menu is drawn again each frame: " << l.dump();

  // Slow frames take the scene's scale to the page's floor; on-time frames bring it back.
  const json& s = j["scale"];
  EXPECT_NEAR(s["slow"].get<double>(), 0.3, 1e-9);
  EXPECT_GE(s["drops"].get<int>(), 1);
  EXPECT_GE(s["after"].get<double>(), 0.8);
  EXPECT_GE(s["rises"].get<int>(), 3);
  EXPECT_TRUE(j["consoleErrors"].empty()) << j["consoleErrors"].dump(1);
}

TEST_F(WebBuild, LighthouseFindsThePageAccessibleAndBuiltToBestPractices) {
  if (!fs::exists(fs::path(ZAN_SOURCE_DIR) / "tests/web/node_modules/lighthouse"))
    GTEST_SKIP() << "no lighthouse in tests/web/node_modules (scripts/web installs it)";
  const fs::path out = base / "lighthouse.json";
  const std::string cmd = "node " + (fs::path(ZAN_SOURCE_DIR) / "tests/web/lighthouse.mjs").string() + " " +
                          WebDir().string() + " " + (base / "report.json").string() + " > " + out.string() + " 2> " +
                          (base / "lighthouse.err").string();
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd << "\n" << Slurp(base / "lighthouse.err");
  json j = json::parse(Slurp(out), nullptr, false);
  ASSERT_TRUE(j.is_object()) << Slurp(out) << Slurp(base / "lighthouse.err");
  ASSERT_FALSE(j.contains("error")) << j["error"].get<std::string>();
  ASSERT_TRUE(j["runtimeError"].is_null()) << j["runtimeError"].dump();
  EXPECT_GE(j["scores"]["accessibility"].get<int>(), 90) << j["failed"].dump(1);
  EXPECT_GE(j["scores"]["best-practices"].get<int>(), 90) << j["failed"].dump(1);
  // A plain static host (this test's) has no online service: the page must not ask it for one
  // and log the 404.
  for (const json& f : j["failed"]) EXPECT_NE(f.value("id", ""), "errors-in-console") << j["failed"].dump(1);
  // Not asserted: with Lighthouse's phone settings (4x CPU) this machine's software WebGL puts
  // the performance score near 65. Its start-up tasks (the WebGL context, the AudioContext, the
  // game's data and first scene, shader compiles waited on) run 20-240 ms each on the main thread,
  // four times that under the audit, and nearly all the score lost is their blocking time.
  RecordProperty("lighthouse_performance", j["scores"]["performance"].get<int>());
  std::printf("lighthouse performance %d, metrics %s\n", j["scores"]["performance"].get<int>(),
              j["metrics"].dump().c_str());
}
