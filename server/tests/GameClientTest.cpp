// The game's own online client against a real service: headless game processes sign in,
// link a second device, merge the cloud copy, claim a gift and submit runs that the service
// re-runs with the game itself. Nothing waits on the clock: each check reruns the game for a
// bounded number of frames until the report shows the answer, and fails after a fixed count.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "ServerHarness.h"

using namespace zan::test;
namespace fs = std::filesystem;

namespace {

// A text field of the game's online report; empty while it is still null (not answered yet).
std::string Texto(const json& o, const char* campo) {
  return o.is_object() && o.contains(campo) && o[campo].is_string() ? o[campo].get<std::string>() : std::string();
}

std::string Slurp(const fs::path& p) {
  std::ifstream f(p);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Runs are ranked only through their replays: a game that records none has nothing to send.
bool GameRecordsReplays() {
  static const bool sim = [] {
    const std::string cmd = std::string(ZAN_GAME_EXE) + " --help 2>/dev/null | grep -q -- --replay";
    return std::system(cmd.c_str()) == 0;
  }();
  return sim;
}

class GameClient : public ::testing::Test {
 protected:
  void SetUp() override {
    tokenFile_ = dir_.path + "/admin-token";
    std::ofstream(tokenFile_) << kAdminToken << "\n";
    server_ = std::make_unique<ServerProcess>(
        "sqlite:" + dir_.path + "/z.db",
        std::vector<std::string>{"--verifier", ZAN_GAME_EXE, "--verify-timeout-ms", "60000"}, tokenFile_);
    url_ = server_->url;
  }

  fs::path Device(const std::string& name) {
    fs::path d = fs::path(dir_.path) / name;
    fs::create_directories(d);
    return d;
  }

  // One headless game process on `device` with the service's address; returns its report.
  json Game(const fs::path& device, const std::string& args, int frames = 600) {
    const fs::path rep = device / "report.json", out = device / "out.txt";
    fs::remove(rep);
    const std::string cmd = std::string(ZAN_GAME_EXE) + " --headless --fixed-dt 0.0166667 --frames " +
                            std::to_string(frames) + " --data-dir " + device.string() + " --server " + url_ +
                            " --report " + rep.string() + " " + args + " > " + out.string() + " 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd << "\n" << Slurp(out);
    json j = json::parse(Slurp(rep), nullptr, false);
    return j.is_object() && j["online"].is_object() ? j["online"] : json::object();
  }

  // Reruns the game until `ok` holds for its report's online object, at most `times` runs.
  json Until(const fs::path& device, const std::string& args, const std::function<bool(const json&)>& ok,
             int times = 15, int frames = 600) {
    json o;
    for (int i = 0; i < times; ++i)
      if (ok(o = Game(device, args, frames))) return o;
    ADD_FAILURE() << "the game never saw it: " << o.dump();
    return o;
  }

  json Profile(const fs::path& device) {
    const std::string cmd = std::string(ZAN_GAME_EXE) + " --print-profile --data-dir " + device.string() + " > " +
                            (device / "profile.json").string() + " 2>/dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    json j = json::parse(Slurp(device / "profile.json"), nullptr, false);
    return j.is_object() ? j : json::object();
  }

  void Import(const fs::path& device, const json& record) {
    const fs::path f = device / "import.json";
    std::ofstream(f) << record.dump();
    const std::string cmd = std::string(ZAN_GAME_EXE) + " --import-profile " + f.string() + " --data-dir " +
                            device.string() + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }

  // Signs `device` in as `name` and links a second device to the same account.
  void LinkTwoDevices(const fs::path& a, const fs::path& b, const std::string& name) {
    // The friend code comes in its own answer: wait for both.
    json o = Until(a, "--sign-in " + name + " --new-link-code",
                   [](const json& o) { return o["link_code"].is_string() && o["friend_code"].is_string(); });
    ASSERT_TRUE(o["link_code"].is_string());
    friendCode_ = Texto(o, "friend_code");
    json ob = Until(
        b, "--link " + o["link_code"].get<std::string>(), [](const json& o) { return o.value("signed_in", false); }, 3);
    EXPECT_EQ(Texto(ob, "name"), name) << "the second device is on the first one's account";
  }

  TempDir dir_;
  std::string tokenFile_, friendCode_, url_;
  std::unique_ptr<ServerProcess> server_;
};

// The account page, reached from the leaderboards: a code is made on one device and entered on
// another (a wrong one first), and a friend is added by code, all through the screen's controls.
// A game answers the service beside its frames, so each script repeats its steps: every step
// does nothing where its control is not on screen (yet), and doing one again changes nothing.
TEST_F(GameClient, TheAccountPageLinksADeviceAndAddsAFriendByCode) {
  const fs::path a = Device("phone"), b = Device("desktop"), c = Device("friend");
  int n = 0;
  auto script = [&](const std::vector<std::string>& steps) {
    std::string text;
    double t = 0.5;
    for (int round = 0; round < 6; ++round)
      for (const std::string& step :
           {std::string("click btStats"), std::string("click btPlacares"), std::string("click btConta")})
        text += std::to_string(t += 0.1) + " " + step + "\n";
    t = 0.5;
    for (int round = 0; round < 8; ++round, t += 1.5)
      for (size_t k = 0; k < steps.size(); ++k)
        text += std::to_string(t + 2.0 + 0.05 * double(k)) + " " + steps[k] + "\n";
    const std::string f = dir_.path + "/ui" + std::to_string(++n) + ".txt";
    std::ofstream(f) << text;
    return "--scene Jogo --script " + f;
  };
  // Erase what is there, then the code on the keypad (typed keys for `typed`), then send.
  auto enter = [](const std::string& open, const std::string& code, bool typed) {
    std::vector<std::string> steps = {"click " + open};
    for (size_t i = 0; i < code.size(); ++i) steps.push_back("click btApagar");
    for (char ch : code) steps.push_back(typed ? std::string("key ") + ch : std::string("click btTecla_") + ch);
    steps.push_back("click btConfirmar");
    return steps;
  };
  json oa = Until(
      a, "--sign-in Alice " + script({"click btNovoCodigo"}),
      [](const json& o) { return o["link_code"].is_string() && o["friend_code"].is_string(); }, 5, 900);
  ASSERT_TRUE(oa["link_code"].is_string()) << oa.dump();
  const std::string code = oa["link_code"], aliceCode = Texto(oa, "friend_code");

  Until(
      b, "--sign-in Bob", [](const json& o) { return o.value("signed_in", false); }, 10, 600);
  json wrong = Until(
      b, script(enter("btDigitarCodigo", "AAAAAAAA", true)), [](const json& o) { return o["notice"].is_string(); }, 5,
      900);
  EXPECT_EQ(Texto(wrong, "notice"), "wrong_code") << wrong.dump();
  EXPECT_EQ(Texto(wrong, "name"), "Bob") << "a refused code leaves the device where it was";
  json ob = Until(
      b, script(enter("btDigitarCodigo", code, false)),
      [&](const json& o) { return Texto(o, "friend_code") == aliceCode; }, 5, 900);
  EXPECT_EQ(Texto(ob, "name"), "Alice");

  json oc = Until(
      c, "--sign-in Carla " + script(enter("btAdicionarAmigo", aliceCode, false)),
      [](const json& o) { return o["friends"].is_array() && !o["friends"].empty(); }, 5, 900);
  EXPECT_EQ(oc["friends"], json::array({"Alice"})) << oc.dump();
  EXPECT_EQ(Texto(oc, "notice"), "friend_added");
  // Friends are mutual: Alice's phone lists Carla without doing anything.
  Until(
      a, "", [](const json& o) { return o["friends"] == json::array({"Carla"}); }, 10, 600);
}

// A controller alone reaches the options' Online switch and signs in with it.
TEST_F(GameClient, TheOnlineSwitchIsInTheGamepadsPathThroughTheOptions) {
  const fs::path d = Device("couch");
  const std::string f = dir_.path + "/pad.txt";
  std::ofstream(f) << "0.5 pad connect\n1.0 click btOptions\n"
                   << "2.0 key Down\n2.3 key Down\n2.6 key Down\n2.9 key Down\n3.2 key Down\n3.6 key Right\n";
  json o = Game(d, "--scene Jogo --script " + f, 400);
  if (!o.value("signed_in", false))
    o = Until(
        d, "--scene Jogo", [](const json& o) { return o.value("signed_in", false); }, 10, 600);
  EXPECT_TRUE(o.value("signed_in", false)) << o.dump();
}

TEST_F(GameClient, TheCloudCopyMergesTwoDevicesAndLowersNothing) {
  const fs::path a = Device("phone"), b = Device("desktop");
  Import(a, {{"pi", {{"m", 500}, {"mp", 1000}, {"ca", "C001"}}}});
  Import(b, {{"pi", {{"e", 70}, {"md", 3000}, {"m", 20}}}});
  LinkTwoDevices(a, b, "Alice");
  // The desktop took the phone's copy in and uploaded the union; the phone gets it next time.
  json pb = Profile(b)["pi"];
  EXPECT_EQ(pb.value("m", 0), 500);
  EXPECT_EQ(pb.value("mp", 0), 1000);
  EXPECT_EQ(pb.value("e", 0), 70);
  EXPECT_EQ(pb.value("md", 0), 3000);
  Until(a, "", [&](const json&) { return Profile(a)["pi"].value("md", 0) == 3000; });
  json pa = Profile(a)["pi"];
  EXPECT_EQ(pa.value("e", 0), 70);
  EXPECT_EQ(pa.value("m", 0), 500) << "the phone's larger coin count stays";
  EXPECT_EQ(pa.value("ca", ""), "C001");
}

TEST_F(GameClient, AGiftIsCreditedOnceAcrossTwoDevices) {
  const fs::path a = Device("phone"), b = Device("desktop");
  Import(a, {{"pi", {{"m", 100}}}});
  LinkTwoDevices(a, b, "Bruna");
  ASSERT_FALSE(friendCode_.empty());
  Reply g = server_->Call("POST", "/api/v1/admin/gifts",
                          {{"to", friendCode_}, {"kind", "MOEDAS"}, {"amount", 250}, {"message", "A gift for you"}}, "",
                          {{"X-Admin-Token", kAdminToken}});
  ASSERT_EQ(g.status, 201) << g.body;
  // The menu shows the notice once the gift is fetched; its button claims it.
  std::string clicks;
  for (int i = 1; i <= 12; ++i) clicks += std::to_string(0.5 * i) + " click btPegarBrinde\n";
  std::ofstream(dir_.path + "/claim.txt") << clicks;
  const std::string play = "--scene Jogo --script " + dir_.path + "/claim.txt";
  Until(
      a, play, [&](const json&) { return Profile(a)["pi"].value("m", 0) != 100; }, 10, 400);
  EXPECT_EQ(Profile(a)["pi"].value("m", 0), 350);
  // The second device and a second visit of the first find nothing left to claim.
  for (int i = 0; i < 2; ++i) {
    Game(b, play, 400);
    Game(a, play, 400);
  }
  EXPECT_EQ(Profile(a)["pi"].value("m", 0), 350);
  EXPECT_EQ(Profile(b)["pi"].value("m", 0), 350) << "the desktop has the gift through the cloud copy, once";
}

TEST_F(GameClient, TwoPlayersPlaySubmitAndSeeEachOtherOnTheBoard) {
  if (!GameRecordsReplays()) GTEST_SKIP() << "this game build records no replays, so no run can be verified";
  const fs::path a = Device("ana"), b = Device("bruno");
  // Each plays one run on foot with no input until the first obstacle ends it; the run is
  // queued with its replay and the service re-runs that replay before ranking it.
  json oa = Game(a, "--sign-in Ana --start-run --seed 21", 4000);
  json ob = Game(b, "--sign-in Bruno --start-run --seed 22", 4000);
  EXPECT_TRUE(oa.value("signed_in", false)) << oa.dump();
  EXPECT_TRUE(ob.value("signed_in", false)) << ob.dump();
  auto both = [](const json& o) {
    if (o.value("queued", 1) != 0 || !o["top"].is_array()) return false;
    int seen = 0;
    for (const json& e : o["top"])
      if ((e.value("name", "") == "Ana" || e.value("name", "") == "Bruno") && e.value("verified", false) &&
          e.value("score", 0) > 0)
        ++seen;
    return seen == 2;
  };
  json o = Until(a, "--scene Jogo", both);
  EXPECT_TRUE(o["ranks"]["best_score"].is_number_integer()) << o.dump();
  EXPECT_TRUE(o["ranks"]["total_distance"].is_number_integer()) << o.dump();
  o = Until(b, "--scene Jogo", both);
  EXPECT_TRUE(o["ranks"]["best_score"].is_number_integer()) << o.dump();
  // The board's scores are the runs' own: each player's best is the score the profile holds.
  for (const auto& [dev, name] : {std::pair{a, "Ana"}, std::pair{b, "Bruno"}}) {
    const int best = Profile(dev)["pi"].value("mp", -1);
    bool found = false;
    for (const json& e : o["top"])
      if (e.value("name", "") == name) found = e.value("score", -2) == best;
    EXPECT_TRUE(found) << name << " best " << best << " in " << o["top"].dump();
  }
}

TEST_F(GameClient, RunsPlayedOfflineWaitInTheQueueAndAreRankedOnceTheServiceAnswers) {
  if (!GameRecordsReplays()) GTEST_SKIP() << "this game build records no replays, so no run can be verified";
  const fs::path a = Device("offline");
  Until(
      a, "--sign-in Olga", [](const json& o) { return o.value("signed_in", false); }, 3);
  const std::string db = "sqlite:" + dir_.path + "/z.db";
  server_.reset();  // the service goes away; the address now answers nothing
  json o = Game(a, "--start-run --seed 31", 4000);
  EXPECT_FALSE(o.value("signed_in", true));
  EXPECT_EQ(o.value("queued", 0), 1) << "the run waits in the preference store: " << o.dump();
  o = Game(a, "--scene Jogo", 120);
  EXPECT_EQ(o.value("queued", 0), 1) << "and survives a restart without the service";
  // Back on another address: the queued run is sent, verified and ranked.
  server_ = std::make_unique<ServerProcess>(db, std::vector<std::string>{"--verifier", ZAN_GAME_EXE}, tokenFile_);
  url_ = server_->url;
  o = Until(a, "--scene Jogo", [](const json& o) { return o.value("queued", 1) == 0 && o["top"].size() == 1; });
  ASSERT_EQ(o["top"].size(), 1u);
  EXPECT_EQ(o["top"][0].value("name", ""), "Olga");
  EXPECT_EQ(o["top"][0].value("score", -1), Profile(a)["pi"].value("mp", -2));
}

TEST(GameClientWeb, TheWebBuildSignsInAndSubmitsThroughTheServiceThatServesIt) {
  const fs::path web = fs::path(ZAN_SOURCE_DIR) / "build-web";
  if (!fs::exists(web / "index.html") ||
      !fs::exists(fs::path(ZAN_SOURCE_DIR) / "tests/web/node_modules/puppeteer-core"))
    GTEST_SKIP() << "no web build (scripts/web makes one) or no puppeteer-core in tests/web";
  if (!GameRecordsReplays()) GTEST_SKIP() << "this game build records no replays, so no run can be verified";
  TempDir dir;
  ServerProcess server("sqlite:" + dir.path + "/z.db",
                       {"--verifier", ZAN_GAME_EXE, "--verify-timeout-ms", "60000", "--web-root", web.string()}, "");
  // The build's own online.json says there is no service (a plain host); the service answers
  // it in the web root's place, and the page then signs in.
  Reply declared = server.Call("GET", "/online.json");
  ASSERT_EQ(declared.status, 200);
  EXPECT_EQ(declared.body.value("service", false), true) << declared.body.dump();
  const std::string out = dir.path + "/online.json";
  const std::string cmd = "node " + (fs::path(ZAN_SOURCE_DIR) / "tests/web/online.mjs").string() + " " + server.url +
                          " " + dir.path + "/online.png > " + out + " 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << Slurp(out);
  json j = json::parse(Slurp(out), nullptr, false);
  ASSERT_TRUE(j.is_object()) << Slurp(out);
  ASSERT_FALSE(j.contains("error")) << j.dump(1);
  ASSERT_EQ(j["steps"].size(), 3u) << j.dump(1);
  EXPECT_EQ(j["steps"][0]["online"].value("name", ""), "Wanda");
  bool ranked = false;
  for (const json& e : j["steps"][2]["online"]["top"])
    if (e.value("name", "") == "Wanda")
      ranked = e.value("verified", false) && e.value("score", -1) == j["steps"][1].value("score", -2);
  EXPECT_TRUE(ranked) << j.dump(1);
  // The service holds the run too, not only the page's view of it.
  Reply top = server.Call("GET", "/api/v1/boards/best_score?view=top");
  ASSERT_EQ(top.status, 200);
  ASSERT_FALSE(top.body["entries"].empty());
  EXPECT_EQ(top.body["entries"][0].value("name", ""), "Wanda");
}

}  // namespace
