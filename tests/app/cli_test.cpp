#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace fs = std::filesystem;

namespace {
struct Result {
  int code;
  std::string err;
};
// Runs the game executable headless with `args`; stderr captured.
// `env` goes before the executable (e.g. "env -u DISPLAY ").
Result RunGame(const std::string& args, const std::string& env = "") {
  fs::path errFile = fs::temp_directory_path() / ("zan_cli_" + std::to_string(::getpid()) + ".err");
  std::string cmd = env + std::string(ZAN_EXE) + " " + args + " 2>" + errFile.string() + " >/dev/null";
  int st = std::system(cmd.c_str());
  std::ifstream in(errFile);
  std::stringstream ss;
  ss << in.rdbuf();
  fs::remove(errFile);
  return {WIFEXITED(st) ? WEXITSTATUS(st) : -1, ss.str()};
}
fs::path TempDir(const char* name) {
  fs::path d = fs::temp_directory_path() / (std::string("zan_cli_") + name + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}
}  // namespace

TEST(Cli, HeadlessRunWritesReport) {
  fs::path d = TempDir("report");
  Result r = RunGame("--headless --frames 600 --fixed-dt 0.0166667 --data-dir " + d.string() + " --report " +
                     (d / "r.json").string());
  ASSERT_EQ(r.code, 0) << r.err;
  std::ifstream in(d / "r.json");
  nlohmann::json j = nlohmann::json::parse(in);
  EXPECT_EQ(j["frames"], 600);
  EXPECT_NEAR(j["game_time"].get<double>(), 10.0, 0.01);
  for (const char* k : {"wall_time", "scene", "objects", "log_errors"}) EXPECT_TRUE(j.contains(k)) << k;
  fs::remove_all(d);
}

TEST(Cli, BadInputExitsWithTwoAndSaysWhy) {
  fs::path d = TempDir("bad");
  { std::ofstream(d / "s.txt") << "0.1 tap 10 10\n0.2 jump\n"; }
  // Scripts whose numbers would never fire, break the ordering of actions or land nowhere.
  const char* badScripts[] = {"nan tap 10 10\n",  "inf quit\n",        "1e999 quit\n",     "-1 quit\n",
                              "0.1 tap nan 10\n", "0.1 down 10 1e9\n", "0.1 move inf 3\n", "20000000 quit\n"};
  for (size_t i = 0; i < std::size(badScripts); ++i)
    std::ofstream(d / ("bad" + std::to_string(i) + ".txt")) << "0 key Space\n" << badScripts[i];
  fs::create_directories(d / "folder");
  { std::ofstream(d / "file") << "x"; }
  struct Case {
    std::string args;
    std::string says;
  };
  const Case cases[] = {
      {"--no-such-flag", "--no-such-flag"},
      {"--headless --frames 1 --script " + (d / "s.txt").string(), "line 2"},
      {"--headless --frames 1 --script " + (d / "none.txt").string(), "cannot read"},
      {"--headless --frames 1 --resolution big", "--resolution"},
      {"--headless --frames 1 --resolution 640x480junk", "--resolution"},
      {"--headless --frames 1 --resolution 640x480x2", "--resolution"},
      {"--headless --frames 1 --scene NoSuchScene", "NoSuchScene"},
      {"--headless --seconds nan", "--seconds"},
      {"--headless --seconds inf", "--seconds"},
      {"--headless --seconds=-3", "--seconds"},
      {"--headless --seconds 1e300", "--seconds"},
      {"--headless --frames 5 --fixed-dt nan", "--fixed-dt"},
      {"--headless --frames 5 --fixed-dt 0", "--fixed-dt"},
      {"--headless --frames 5 --fixed-dt 2", "--fixed-dt"},
      {"--headless --frames=-4", "--frames"},
      {"--headless --frames 5 --seed=-5", "--seed"},
      {"--headless --frames 5 --scene ''", "--scene needs a value"},
      {"--headless --frames 5 --report ''", "--report needs a value"},
      {"--headless --frames 5 --report " + (d / "folder").string(), "is a folder"},
      {"--headless --frames 5 --report " + (d / "nowhere" / "r.json").string(), "does not exist"},
      {"--headless --frames 5 --script " + (d / "folder").string(), "is a folder"},
      {"--export-profile ''", "--export-profile needs a value"},
      {"--import-profile " + (d / "folder").string(), "is a folder"},
  };
  for (size_t i = 0; i < std::size(badScripts); ++i) {
    Result r = RunGame("--headless --frames 5 --script " + (d / ("bad" + std::to_string(i) + ".txt")).string() +
                       " --data-dir " + d.string());
    EXPECT_EQ(r.code, 2) << badScripts[i];
    EXPECT_NE(r.err.find("line 2"), std::string::npos) << badScripts[i] << " → " << r.err;
  }
  // An empty or file --data-dir would otherwise send the profile somewhere unintended.
  for (const std::string& dir : {std::string("''"), (d / "file").string()}) {
    Result r = RunGame("--headless --frames 5 --data-dir " + dir);
    EXPECT_EQ(r.code, 2) << dir;
    EXPECT_NE(r.err.find("--data-dir"), std::string::npos) << dir << " → " << r.err;
  }
  for (const Case& c : cases) {
    Result r = RunGame(c.args + " --data-dir " + d.string());
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << " → " << r.err;
  }
  fs::remove_all(d);
}

// A window run with no display to open it on says why and fails, instead of playing unseen
// (and holding the profile); the next command on the same profile runs.
TEST(Cli, WindowRunWithoutADisplayFailsAndFreesTheProfile) {
  fs::path d = TempDir("nodisplay");
  Result r = RunGame("--frames 5 --data-dir " + d.string(), "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ");
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_NE(r.err.find("zandorinho: cannot open a window"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
  Result p = RunGame("--print-profile --data-dir " + d.string());
  EXPECT_EQ(p.code, 0) << p.err;
  fs::remove_all(d);
}

TEST(Cli, VersionIsTheBuildsAndExitsZero) {
  fs::path out = fs::temp_directory_path() / ("zan_cli_version_" + std::to_string(::getpid()));
  const int st = std::system((std::string(ZAN_EXE) + " --version > " + out.string()).c_str());
  std::ifstream in(out);
  std::string first;
  std::getline(in, first);
  fs::remove(out);
  EXPECT_EQ(WEXITSTATUS(st), 0);
  EXPECT_EQ(first, std::string("zandorinho ") + ZAN_VERSION);
}

// Printing a profile that was never saved shows the new one and leaves the folder empty.
TEST(Cli, PrintProfileOnAnEmptyFolderCreatesNothing) {
  fs::path d = TempDir("printempty");
  fs::path out = d.string() + ".json";
  const int st = std::system(
      (std::string(ZAN_EXE) + " --print-profile --data-dir " + d.string() + " > " + out.string() + " 2>&1").c_str());
  std::ifstream in(out);
  auto j = nlohmann::json::parse(in, nullptr, false);
  EXPECT_EQ(WEXITSTATUS(st), 0);
  EXPECT_TRUE(j.is_object() && j.contains("pi")) << "stdout and stderr together are the record alone";
  EXPECT_TRUE(fs::is_empty(d));
  fs::remove(out);
  fs::remove_all(d);
}
