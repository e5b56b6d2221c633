/*
 * Checks that values kept through PlayerPrefs survive a close, a process exit, a SIGKILL in
 * mid-save, a corrupt file and a folder that can't be written. Each test works in a directory of
 * its own. Where durability matters, a forked child writes and the parent opens the store
 * afterwards, so what it reads must come from disk and not from memory. The store, its commit
 * listener and the log are shared by the whole process, so SetUp clears the log and TearDown
 * closes the store before deleting the directory.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {
class Prefs : public ::testing::Test {
 protected:
  fs::path dir;
  void SetUp() override {
    // Process id plus test name keeps parallel runs apart; the removal below clears what an
    // earlier process with the same id may have left.
    dir = fs::temp_directory_path() / ("zan_prefs_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    Log::Clear();
  }
  void TearDown() override {
    PlayerPrefs::Close();
    std::error_code ec;
    // The read-only test takes write permission away, and without it the files inside could not be
    // removed. The error_code overloads keep a failed cleanup from throwing.
    fs::permissions(dir, fs::perms::owner_all, ec);
    fs::remove_all(dir, ec);
  }
  // Runs `body` in a child process and returns its exit status.
  template <class F>
  int InChild(F body) {
    // The child leaves through _exit, so it never returns into the test runner or runs the
    // parent's exit handlers. A body that returns normally counts as status 0.
    pid_t pid = ::fork();
    if (pid == 0) {
      body();
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Death by a signal gives -1, which no real exit status (0 to 255) can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};
}  // namespace

TEST_F(Prefs, RoundTripAcrossProcesses) {
  int rc = InChild([&] {
    PlayerPrefs::Open(dir);
    // Quotes, a semicolon and SQL text inside the value would break a statement pasted together
    // from strings.
    PlayerPrefs::SetString("pij", "{\"pi\":{\"cd\":\"o'brien; DROP TABLE prefs;--\"}}");
    PlayerPrefs::SetFloat("ajusteTela", 0.85f);
    PlayerPrefs::SetString("gone", "x");
    PlayerPrefs::DeleteKey("gone");
    ::_exit(PlayerPrefs::Save() ? 0 : 3);
  });
  ASSERT_EQ(rc, 0);
  PlayerPrefs::Open(dir);
  EXPECT_EQ(PlayerPrefs::GetString("pij"), "{\"pi\":{\"cd\":\"o'brien; DROP TABLE prefs;--\"}}");
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("ajusteTela"), 0.85f);
  EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
  EXPECT_EQ(PlayerPrefs::GetString("missing", "def"), "def");
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("pij", 7.0f), 7.0f) << "a string key read as float gives the default";
}

TEST_F(Prefs, UnsavedWritesAreFlushedOnClose) {
  // The child never calls Save, so the value can reach the parent only if Close writes what is
  // pending.
  InChild([&] {
    PlayerPrefs::Open(dir);
    PlayerPrefs::SetString("k", "v");
    PlayerPrefs::Close();
  });
  PlayerPrefs::Open(dir);
  EXPECT_EQ(PlayerPrefs::GetString("k"), "v");
}

TEST_F(Prefs, KillDuringSavesLosesNothingAlreadySaved) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    PlayerPrefs::Open(dir);
    for (int i = 1;; ++i) {
      // Both keys derive from the same i, so a save that landed by halves shows as a mismatch: 27
      // goes with 200 times 'b', since 27 % 26 is 1.
      PlayerPrefs::SetString("contador", std::to_string(i));
      PlayerPrefs::SetString("espelho", std::string(200, static_cast<char>('a' + i % 26)));
      if (!PlayerPrefs::Save()) ::_exit(4);
      // Reported only once Save() has returned.
      if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(5);
    }
  }
  ::close(fds[1]);
  // With the parent's copy of the write end closed, the drain after the kill ends at end-of-file
  // instead of blocking. It collects reports still in the pipe, so last is the final one sent.
  int last = 0, v = 0;
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
  while (std::chrono::steady_clock::now() < until && ::read(fds[0], &v, sizeof v) == sizeof v) last = v;
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  while (::read(fds[0], &v, sizeof v) == sizeof v) last = v;
  ::close(fds[0]);
  ASSERT_GT(last, 0) << "the child saved at least once";
  PlayerPrefs::Open(dir);
  int stored = std::stoi(PlayerPrefs::GetString("contador", "0"));
  EXPECT_GE(stored, last);
  // The kill can fall between a finished Save and its report. With last at 41 the file may hold 41
  // or 42, but not 43, because 42 is reported before the next save begins.
  EXPECT_LE(stored, last + 1);
  EXPECT_EQ(PlayerPrefs::GetString("espelho"), std::string(200, static_cast<char>('a' + stored % 26)))
      << "both keys of one save land together";
}

TEST_F(Prefs, CorruptFileIsKeptAsideAndStoreStartsEmpty) {
  {
    // The inner scope closes the stream, so all 4110 bytes are on disk before Open looks at them.
    std::ofstream f(dir / "prefs.sqlite", std::ios::binary);
    f << std::string(4096, '\x7f') << "not a database";
  }
  PlayerPrefs::Open(dir);
  EXPECT_TRUE(PlayerPrefs::Persistent());
  EXPECT_FALSE(PlayerPrefs::HasKey("pij"));
  EXPECT_TRUE(Log::Contains("unreadable"));
  int kept = 0;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find("prefs.sqlite.corrupt-") == 0) {
      ++kept;
      EXPECT_GT(fs::file_size(e.path()), 4000u) << "the bad file is kept whole";
    }
  EXPECT_EQ(kept, 1);
  PlayerPrefs::SetString("pij", "novo");
  EXPECT_TRUE(PlayerPrefs::Save());
}

TEST_F(Prefs, ReadOnlyFolderRunsInMemoryAndSaysSo) {
  if (::geteuid() == 0) {
    // root ignores folder permissions; use a path below a regular file instead.
    std::ofstream(dir / "file") << "x";
    PlayerPrefs::Open(dir / "file" / "sub");
  } else {
    // Read and execute let the folder be listed and entered, but no file can be created in it.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    PlayerPrefs::Open(dir);
  }
  EXPECT_FALSE(PlayerPrefs::Persistent());
  PlayerPrefs::SetString("k", "v");
  EXPECT_EQ(PlayerPrefs::GetString("k"), "v") << "values still work for this session";
  EXPECT_FALSE(PlayerPrefs::Save());
  // Exactly one message, even though both Open and a refused Save had cause to complain.
  EXPECT_EQ(Log::CountContaining("nothing will be saved"), 1u);
}

TEST_F(Prefs, CommitListenerRunsOnlyForCommitsThatReachedTheFile) {
  int commits = 0;
  PlayerPrefs::SetCommitListener([&] { ++commits; });
  PlayerPrefs::Open(dir);
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(commits, 0) << "nothing pending, nothing committed";
  PlayerPrefs::SetString("pij", "{}");
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(commits, 1);
  PlayerPrefs::OpenInMemory("refused by the browser");
  EXPECT_EQ(commits, 1);
  PlayerPrefs::SetString("pij", "{\"pi\":1}");
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_EQ(commits, 1) << "a store in memory has nothing to copy out";
  // The listener holds a reference to the local counter, so it must go before the test returns;
  // TearDown still calls Close after that.
  PlayerPrefs::SetCommitListener(nullptr);
}

TEST_F(Prefs, MemoryStoreKeepsValuesForTheSessionAndSaysSo) {
  PlayerPrefs::Open(dir);
  PlayerPrefs::SetString("pij", "antigo");
  ASSERT_TRUE(PlayerPrefs::Save());
  // Replaces a store that is still open on a file; the save above gives the last check something
  // to find on disk.
  PlayerPrefs::OpenInMemory("storage refused");
  EXPECT_TRUE(PlayerPrefs::IsOpen());
  EXPECT_FALSE(PlayerPrefs::Persistent());
  EXPECT_FALSE(PlayerPrefs::HasKey("pij")) << "starts empty, never reads another store";
  PlayerPrefs::SetFloat("ajusteTela", 1.5f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("ajusteTela"), 1.5f);
  EXPECT_TRUE(Log::Contains("storage refused"));
  PlayerPrefs::Close();
  PlayerPrefs::Open(dir);
  EXPECT_EQ(PlayerPrefs::GetString("pij"), "antigo") << "the file on disk was left alone";
}
