/*
 * Runs the built game executable as a child process and judges it from outside, by its exit code,
 * its stderr, the reports it writes and what it leaves on disk. RunGame composes a shell command
 * and hands back a Result with the exit code and the error text. TempDir gives a test a folder of
 * its own, which serves as --data-dir and is removed at the end. The tests need a POSIX system,
 * and they tell exit code 2, for bad input, from 1, for a window that cannot be opened.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace fs = std::filesystem;

namespace {
// code is -1 when the wait status is not a normal exit, a value that matches none of the codes the
// tests expect.
struct Result {
  int code;
  std::string err;
};
// Runs the game executable headless with `args`; stderr captured.
// `env` goes before the executable (e.g. "env -u DISPLAY ").
Result RunGame(const std::string& args, const std::string& env = "") {
  fs::path errFile = fs::temp_directory_path() / ("zan_cli_" + std::to_string(::getpid()) + ".err");
  // The shell splits and unquotes the arguments, so '' in args reaches the game as an empty value.
  // stdout is thrown away; tests that need it build their own command.
  std::string cmd = env + std::string(ZAN_EXE) + " " + args + " 2>" + errFile.string() + " >/dev/null";
  int st = std::system(cmd.c_str());
  std::ifstream in(errFile);
  std::stringstream ss;
  // The whole text is copied out before the file is removed. The file name depends only on the
  // process id, so the next call uses the same path again.
  ss << in.rdbuf();
  fs::remove(errFile);
  return {WIFEXITED(st) ? WEXITSTATUS(st) : -1, ss.str()};
}
fs::path TempDir(const char* name) {
  fs::path d = fs::temp_directory_path() / (std::string("zan_cli_") + name + std::to_string(::getpid()));
  // Clears what an aborted earlier run with the same process id may have left, so the folder
  // starts out empty.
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
  // 600 frames of 0.0166667 s make 10.00002 s, well inside the tolerance.
  EXPECT_NEAR(j["game_time"].get<double>(), 10.0, 0.01);
  // These values depend on the machine and the build, so only their presence is checked.
  for (const char* k : {"wall_time", "scene", "objects", "log_errors"}) EXPECT_TRUE(j.contains(k)) << k;
  fs::remove_all(d);
}

TEST(Cli, BadInputExitsWithTwoAndSaysWhy) {
  fs::path d = TempDir("bad");
  { std::ofstream(d / "s.txt") << "0.1 tap 10 10\n0.2 jump\n"; }
  // Scripts whose numbers would never fire, break the ordering of actions or land nowhere.
  const char* badScripts[] = {"nan tap 10 10\n", "inf quit\n", "1e999 quit\n", "-1 quit\n", "0.1 tap nan 10\n",
                              "0.1 down 10 1e9\n", "0.1 move inf 3\n", "20000000 quit\n",
                              // a drag's duration and way and the wheel's notches and position are values too
                              "0 drag 0 0 0 0 1e8\n", "0 drag 0 0 0 0 -1\n", "0 drag 10 10 20000 0 1\n",
                              "0 drag 1e9 0 0 0 1\n", "0 drag 0 0 0 nan 1\n", "0 wheel 1e9\n", "0 wheel nan\n",
                              "0 wheel 1 99999 0\n", "0 wheel 1 10 inf\n"};
  for (size_t i = 0; i < std::size(badScripts); ++i)
    std::ofstream(d / ("bad" + std::to_string(i) + ".txt")) << "0 key Space\n" << badScripts[i];
  fs::create_directories(d / "folder");
  { std::ofstream(d / "file") << "x"; }
  // Nothing ever writes to this pipe, so a program that simply opened it for reading would wait
  // forever and hang the test.
  ASSERT_EQ(::mkfifo((d / "fifo").c_str(), 0644), 0);
  struct Case {
    std::string args;
    std::string says;
  };
  // Each entry pairs arguments with a piece of text that stderr must contain. The --screenshot
  // entry has no --headless, yet it must end with 2 as well: the path is checked before a window
  // is tried, or a machine without a display would answer 1.
  const Case cases[] = {
      {"--no-such-flag", "--no-such-flag"},
      {"--headless --frames 1 --script " + (d / "s.txt").string(), "line 2"},
      {"--headless --frames 1 --script " + (d / "none.txt").string(), "there is no file"},
      {"--import-profile " + (d / "none.json").string(), "there is no file"},
      // Not regular files: read forever, block, or get replaced by a plain file.
      {"--headless --frames 1 --script /dev/zero", "not a regular file"},
      {"--headless --frames 1 --script " + (d / "fifo").string(), "not a regular file"},
      {"--import-profile /dev/zero", "not a regular file"},
      {"--import-profile " + (d / "fifo").string(), "not a regular file"},
      {"--headless --frames 1 --report /dev/null", "it is a device"},
      {"--headless --frames 1 --report " + (d / "fifo").string(), "it is a pipe"},
      {"--export-profile " + (d / "fifo").string(), "it is a pipe"},
      {"--frames 1 --screenshot " + (d / "fifo").string(), "it is a pipe"},
      {"--headless --frames 5 --fixed-dt 0.5", "--fixed-dt"},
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
  // A script that was accepted would run its five frames and exit with 0, so the code alone
  // already separates accepted from refused.
  for (size_t i = 0; i < std::size(badScripts); ++i) {
    Result r = RunGame("--headless --frames 5 --script " + (d / ("bad" + std::to_string(i) + ".txt")).string() +
                       " --data-dir " + d.string());
    EXPECT_EQ(r.code, 2) << badScripts[i];
    EXPECT_NE(r.err.find("line 2"), std::string::npos) << badScripts[i] << " → " << r.err;
  }
  // An empty or file --data-dir would otherwise send the profile somewhere unintended.
  for (const std::string& dir : {std::string("''"), (d / "file").string()}) {
    // These runs bring their own --data-dir, so they cannot be in the table, whose loop adds a
    // good one to each command.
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

// A report or export through a symbolic link replaces what the link points at; the link stays.
TEST(Cli, OutputThroughALinkReachesItsTarget) {
  fs::path d = TempDir("link");
  fs::create_directories(d / "real");
  fs::create_symlink(d / "real" / "r.json", d / "report-link");  // dangling until written
  // A relative target counts from the folder that holds the link, not from the working directory
  // of the game.
  fs::create_symlink("real/p.json", d / "export-link");          // relative
  { std::ofstream(d / "real" / "p.json") << "old"; }
  Result r = RunGame("--headless --frames 2 --data-dir " + d.string() + " --report " + (d / "report-link").string());
  ASSERT_EQ(r.code, 0) << r.err;
  r = RunGame("--export-profile " + (d / "export-link").string() + " --data-dir " + d.string());
  ASSERT_EQ(r.code, 0) << r.err;
  // Writing a new file and renaming it over the given path would replace the link itself, which is
  // what this would catch.
  for (const char* link : {"report-link", "export-link"}) EXPECT_TRUE(fs::is_symlink(d / link)) << link;
  std::ifstream rep(d / "real" / "r.json"), exp(d / "real" / "p.json");
  // With exceptions turned off, a missing or broken file parses to a discarded value, for which
  // contains returns false: the check fails instead of throwing. p.json held "old", which is not
  // JSON, so finding "pi" in it proves that it was rewritten.
  EXPECT_TRUE(nlohmann::json::parse(rep, nullptr, false).contains("frames"));
  EXPECT_TRUE(nlohmann::json::parse(exp, nullptr, false).contains("pi"));
  fs::remove_all(d);
}

// A profile the game cannot save to is still read and played, with a notice on screen, and
// nothing in the folder is written over.
TEST(Cli, AProfileThatCannotBeSavedIsPlayedWithANoticeOnScreen) {
  fs::path d = TempDir("nosave");
  { std::ofstream(d / "rec.json") << R"({"pi":{"m":1234,"e":12}})"; }
  // The import creates the profile in "ro" while the folder can still be written; its 1234 coins
  // are what the later run must show.
  ASSERT_EQ(RunGame("--import-profile " + (d / "rec.json").string() + " --data-dir " + (d / "ro").string()).code, 0);
  const auto bytes = [](const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  };
  // Taken before the folder is locked down, for the byte-by-byte comparison after the runs.
  const std::string stored = bytes(d / "ro" / "prefs.sqlite");
  // The lock cannot be made: a read-only folder (as root, which ignores permissions, a lock
  // path that is a folder).
  fs::remove(d / "ro" / "prefs.lock");
  // Read and execute permission lets the game list the folder and open the store in it, but not
  // create a lock file there.
  if (::geteuid() == 0)
    fs::create_directories(d / "ro" / "prefs.lock");
  else
    fs::permissions(d / "ro", fs::perms::owner_read | fs::perms::owner_exec);
  fs::create_directories(d / "folder" / "prefs.sqlite");  // the store is a folder
  struct Case {
    fs::path dir;
    bool notice;
    int coins;
  };
  // The fresh folder is the counter-case: it can be saved to, so there must be no notice. Zero
  // coins means that the stored amount is not checked.
  const Case cases[] = {{d / "ro", true, 1234}, {d / "folder", true, 0}, {d / "fresh", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir.string());
    Result r = RunGame("--headless --frames 60 --fixed-dt 0.0166667 --data-dir " + c.dir.string() + " --report " +
                       (d / "r.json").string());
    ASSERT_EQ(r.code, 0) << r.err;
    std::ifstream in(d / "r.json");
    nlohmann::json j = nlohmann::json::parse(in);
    // Indexing a missing key yields null here, so a report without the field and one with a null
    // both count as no notice.
    EXPECT_EQ(j["profile_notice"].is_string(), c.notice) << j["profile_notice"];
    if (c.notice) {
      EXPECT_NE(j["profile_notice"].get<std::string>().find("cannot be saved"), std::string::npos);
    }
    if (c.coins > 0) {
      EXPECT_EQ(j["profile"]["pi"]["m"], c.coins) << "the stored profile is shown, not an empty one";
    }
  }
  EXPECT_EQ(bytes(d / "ro" / "prefs.sqlite"), stored) << "nothing is written over";
  EXPECT_TRUE(fs::is_directory(d / "folder" / "prefs.sqlite"));
  // Still empty, so the game put nothing inside the folder that occupies the store's place.
  EXPECT_TRUE(fs::is_empty(d / "folder" / "prefs.sqlite"));
  // Write permission has to come back first, or an ordinary user could not delete the files
  // inside.
  fs::permissions(d / "ro", fs::perms::owner_all);
  fs::remove_all(d);
}

// A window run with no display to open it on says why and fails, instead of playing unseen
// (and holding the profile); the next command on the same profile runs.
TEST(Cli, WindowRunWithoutADisplayFailsAndFreesTheProfile) {
  fs::path d = TempDir("nodisplay");
  // SDL_VIDEODRIVER is unset along with the display variables because it could select a driver
  // that needs no display, and the run would then succeed.
  Result r = RunGame("--frames 5 --data-dir " + d.string(), "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ");
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_NE(r.err.find("zandorinho: cannot open a window"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
  // Uses the same folder straight after the failure, so a profile still held by the first run
  // would show up as a nonzero code.
  Result p = RunGame("--print-profile --data-dir " + d.string());
  EXPECT_EQ(p.code, 0) << p.err;
  fs::remove_all(d);
}

TEST(Cli, VersionIsTheBuildsAndExitsZero) {
  fs::path out = fs::temp_directory_path() / ("zan_cli_version_" + std::to_string(::getpid()));
  // Runs the executable directly because RunGame discards stdout, where the version is printed.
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
  // The output file lies next to the folder and not in it, since the folder itself must still be
  // empty at the end.
  fs::path out = d.string() + ".json";
  // 2>&1 comes after the redirection of stdout, so both streams land in the file and a stray log
  // line would spoil the JSON.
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
