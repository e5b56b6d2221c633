/*
 * Checks a SQLite-backed key-value store against real files: what survives a save, a kill, damage,
 * a second owner or a full disk. The store is reached through static functions and its state
 * belongs to the process, so a test opens it on a folder of its own and the fixture closes it
 * afterwards. Where a test needs a crash, a rival or a resource limit, it forks a child that works
 * on the same folder and answers by exit status or pipe. The parent then opens that folder to see
 * what really reached the disk.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "StoreFile.h"
#include "engine/core/Log.h"
#include "engine/services/PlayerPrefs.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {
class Prefs : public ::testing::Test {
 protected:
  fs::path dir;
  void SetUp() override {
    // The process id and the test's name keep runs in parallel out of each other's folders.
    dir = fs::temp_directory_path() / ("zan_prefs_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    Log::Clear();
  }
  void TearDown() override {
    // Closed before the folder goes, so that no open store is left pointing at deleted files for
    // the next test.
    PlayerPrefs::Close();
    std::error_code ec;
    // The read-only test takes away write permission, and without it the folder's contents could
    // not be deleted. Errors go to `ec`, so cleaning up does not throw.
    fs::permissions(dir, fs::perms::owner_all, ec);
    fs::remove_all(dir, ec);
  }
  // Runs `body` in a child process and returns its exit status.
  template <class F>
  int InChild(F body) {
    // The child leaves through _exit, so it runs no static destructors or exit handlers and never
    // returns into the test runner. What it leaves on disk is what `body` itself wrote.
    pid_t pid = ::fork();
    if (pid == 0) {
      body();
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal gives -1, which no exit status can equal, as those run from 0 to
    // 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};
}  // namespace

TEST_F(Prefs, RoundTripAcrossProcesses) {
  int rc = InChild([&] {
    PlayerPrefs::Open(dir);
    // Quotes, a semicolon and SQL words in the value would break or alter a statement built by
    // pasting text together.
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
  InChild([&] {
    PlayerPrefs::Open(dir);
    PlayerPrefs::SetString("k", "v");
    // No Save() comes before this, so the value the parent reads can only have been written by
    // Close().
    PlayerPrefs::Close();
  });
  PlayerPrefs::Open(dir);
  EXPECT_EQ(PlayerPrefs::GetString("k"), "v");
}

TEST_F(Prefs, KillDuringSavesLosesNothingAlreadySaved) {
  // Killed at every write of three saves in turn (the store's fault hook): before, inside
  // and at the commit of a transaction.
  for (int n = 1; n <= 12; ++n) {
    SCOPED_TRACE("killed at write " + std::to_string(n));
    fs::remove_all(dir);
    fs::create_directories(dir);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      ::setenv("ZAN_KILL_AT_WRITE", std::to_string(n).c_str(), 1);
      // The kill variable is set in the child alone, after the fork, so the parent's own Open()
      // further down is not hit by it.
      PlayerPrefs::Open(dir);
      // The loop has no end of its own: the child leaves it by being killed, or with status 4 or
      // 5, which the signal check in the parent turns into a failure.
      for (int i = 1;; ++i) {
        PlayerPrefs::SetString("contador", std::to_string(i));
        PlayerPrefs::SetString("espelho", std::string(200, static_cast<char>('a' + i % 26)));
        if (!PlayerPrefs::Save()) ::_exit(4);
        // Reported only once Save() has returned.
        if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(5);
      }
    }
    ::close(fds[1]);
    // `last` stays 0 if the child dies before its first Save() returns. The read loop ends at end
    // of file, which needs the parent's own copy of the write end closed first.
    int last = 0, v = 0;
    while (::read(fds[0], &v, sizeof v) == sizeof v) last = v;  // until the child is gone
    ::close(fds[0]);
    int st = 0;
    ::waitpid(pid, &st, 0);
    ASSERT_TRUE(WIFSIGNALED(st) && WTERMSIG(st) == SIGKILL) << "the child died at its write";
    PlayerPrefs::Open(dir);
    int stored = std::stoi(PlayerPrefs::GetString("contador", "0"));
    // The kill may fall after a commit but before the number reaches the pipe, so the file may be
    // one ahead. With last = 3, stored may be 3 or 4, but 2 would be a lost save.
    EXPECT_GE(stored, last);
    EXPECT_LE(stored, last + 1);
    // Both values come from the same number: stored = 3 calls for 200 times 'd'. With nothing
    // saved the number defaults to 0, and the default of 200 times 'a' matches it.
    EXPECT_EQ(PlayerPrefs::GetString("espelho", std::string(200, 'a')),
              std::string(200, static_cast<char>('a' + stored % 26)))
        << "both keys of one save land together";
    PlayerPrefs::Close();
  }
}

TEST_F(Prefs, CorruptFileIsKeptAsideAndStoreStartsEmpty) {
  {
    std::ofstream f(dir / "prefs.sqlite", std::ios::binary);
    // 4096 filler bytes and 14 of text make 4110, so the size check below, above 4000, tells a
    // whole copy from a cut one.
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
    // Read and execute let the folder be entered and listed, but no file can be created in it.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    PlayerPrefs::Open(dir);
  }
  EXPECT_FALSE(PlayerPrefs::Persistent());
  PlayerPrefs::SetString("k", "v");
  EXPECT_EQ(PlayerPrefs::GetString("k"), "v") << "values still work for this session";
  EXPECT_FALSE(PlayerPrefs::Save());
  // The failed Save() above must not repeat the warning given for the session.
  EXPECT_EQ(Log::CountContaining("nothing will be saved"), 1u);
}

// ---- damaged and foreign stores -----------------------------------------------------------

namespace {
using testsupport::Sql;
// Counts through SQLite directly, past PlayerPrefs, so duplicate rows that a lookup by key would
// hide are seen. Gives -1 when the query cannot be prepared, for instance when there is no prefs
// table.
int RowsWithKey(const fs::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_stmt* st = nullptr;
  int n = -1;
  if (sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st) == SQLITE_ROW) n = sqlite3_column_int(st, 0);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return n;
}
// Journal files moved along with a damaged store carry the same prefix and are left out, so one
// damaged store counts once.
int KeptAside(const fs::path& dir) {
  int n = 0;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find("prefs.sqlite.corrupt-") == 0 &&
        e.path().filename().string().find("-journal") == std::string::npos)
      ++n;
  return n;
}
// A store of this game with many rows, so damage can hit its middle or its end.
void Filled(const fs::path& dir) {
  PlayerPrefs::Open(dir);
  // Keys run from k1000 to k1299 with 600 characters each, about 180,000 bytes of values, which
  // spreads the rows over many pages.
  for (int i = 0; i < 300; ++i)
    PlayerPrefs::SetString(std::string("k").append(std::to_string(1000 + i)), std::string(600, 'a' + i % 26));
  PlayerPrefs::SetString("pij", "{\"pi\":{}}");
  // A failed ASSERT returns from this helper only; the calling test carries on.
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Close();
}
void Overwrite(const fs::path& file, std::uintmax_t at, size_t n) {
  // Opening for both reading and writing keeps the contents; writing alone would truncate the
  // file. The size stays the same as long as the range lies inside it.
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(static_cast<std::streamoff>(at));
  f << std::string(n, '\xA5');
}
}  // namespace

// Each case builds a file, opens it, counts what was carried over, then saves, closes and opens
// again to show that the repair lasts.
TEST_F(Prefs, DamagedOrForeignStoresOpenKeepTheOriginalAndEveryRowThatStillReads) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& dir, const fs::path& file)> make;
    bool keptAside;                                            // the damaged file is moved aside whole
    // A lower bound, since which rows are lost depends on how SQLite laid out the pages.
    int minCarried;                                            // of the 300 "k…" rows
    std::vector<std::pair<std::string, std::string>> strings;  // key → value expected after open
  };
  // SQLite accepts a NULL in a TEXT primary key and text in an INTEGER or REAL column, so these
  // rows can really be stored. Kind 0 goes with text_value and kind 1 with float_value.
  const std::string garbageRows =
      "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, text_value TEXT, float_value REAL);"
      "INSERT INTO prefs VALUES (NULL, 0, 'no key', NULL);"
      "INSERT INTO prefs VALUES (x'01', 0, 'blob key', NULL);"
      "INSERT INTO prefs VALUES ('kindtext', 'x', 'v', NULL);"
      "INSERT INTO prefs VALUES ('kind7', 7, 'v', NULL);"
      "INSERT INTO prefs VALUES ('nulltext', 0, NULL, NULL);"
      "INSERT INTO prefs VALUES ('blobtext', 0, x'00ff', NULL);"
      "INSERT INTO prefs VALUES ('textfloat', 1, NULL, 'abc');"
      "INSERT INTO prefs VALUES ('hugefloat', 1, NULL, 1e300);"
      "INSERT INTO prefs VALUES ('nullfloat', 1, NULL, NULL);"
      "INSERT INTO prefs VALUES ('good', 0, 'kept', NULL);"
      "INSERT INTO prefs VALUES ('ajusteTela', 1, NULL, 0.5);";
  const Case cases[] = {
      {"rows of the wrong type",
       [&](const fs::path&, const fs::path& f) { Sql(f, garbageRows); },
       false,
       0,
       {{"good", "kept"}}},
      {"a table without a unique key, holding a key twice",
       [](const fs::path&, const fs::path& f) {
         // Without a unique key both rows exist; the one inserted later must win, and the save
         // further down must leave a single row.
         Sql(f,
             "CREATE TABLE prefs (key TEXT, kind INTEGER, text_value TEXT, float_value REAL);"
             "INSERT INTO prefs VALUES ('pij', 0, 'old', NULL); INSERT INTO prefs VALUES ('pij', 0, 'new', NULL);");
       },
       false,
       0,
       {{"pij", "new"}}},
      {"a table of another shape",
       [](const fs::path&, const fs::path& f) {
         Sql(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY, v TEXT); INSERT INTO prefs VALUES ('pij', 'x');");
       },
       false,
       0,
       {}},
      {"the last pages cut off",
       [](const fs::path& d, const fs::path& f) {
         Filled(d);
         fs::resize_file(f, fs::file_size(f) - 3 * 4096);
       },
       true,
       100,
       {}},
      {"a page in the middle overwritten",
       [](const fs::path& d, const fs::path& f) {
         Filled(d);
         // Integer division rounds the middle down to a page start. For 200,704 bytes: half is
         // 100,352, which holds 24 whole pages, so writing starts at 98,304.
         Overwrite(f, fs::file_size(f) / 2 / 4096 * 4096, 4096);
       },
       true,
       100,
       {{"pij", "{\"pi\":{}}"}}},
      {"a header of a format no SQLite reads",
       [](const fs::path& d, const fs::path& f) {
         Filled(d);
         // Bytes 32 to 47 take in the schema format number at offset 44, while the signature at
         // the start of the file stays intact.
         Overwrite(f, 32, 16);
       },
       true,
       0,
       {}},
      {"the header overwritten",
       [](const fs::path& d, const fs::path& f) {
         Filled(d);
         // SQLite's file header is 100 bytes long, so here the signature goes too.
         Overwrite(f, 0, 100);
       },
       true,
       0,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.sqlite";
    c.make(dir, file);
    Log::Clear();
    ASSERT_EQ(PlayerPrefs::Open(dir), PlayerPrefs::OpenResult::Persistent) << PlayerPrefs::LastError();
    EXPECT_EQ(KeptAside(dir), c.keptAside ? 1 : 0);
    int carried = 0;
    // A row counts only if its whole value matches; a missing key gives the default, which is not
    // 600 characters long.
    for (int i = 0; i < 300; ++i)
      if (PlayerPrefs::GetString(std::string("k").append(std::to_string(1000 + i))) == std::string(600, 'a' + i % 26))
        ++carried;
    EXPECT_GE(carried, c.minCarried);
    for (auto& [k, v] : c.strings) EXPECT_EQ(PlayerPrefs::GetString(k), v) << k;
    // The store works from here on, and the next start finds it sound.
    PlayerPrefs::SetString("pij", "after");
    PlayerPrefs::SetFloat("ajusteTela", 0.75f);
    ASSERT_TRUE(PlayerPrefs::Save()) << PlayerPrefs::LastError();
    PlayerPrefs::Close();
    EXPECT_EQ(RowsWithKey(file, "pij"), 1) << "one row per key";
    // Drops what the repairing open logged, so the error count below speaks for the second open
    // alone.
    Log::Clear();
    ASSERT_EQ(PlayerPrefs::Open(dir), PlayerPrefs::OpenResult::Persistent);
    EXPECT_EQ(PlayerPrefs::GetString("pij"), "after");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("ajusteTela"), 0.75f);
    EXPECT_EQ(Log::ErrorCount(), 0u) << "the rebuilt store opens clean";
    EXPECT_EQ(KeptAside(dir), c.keptAside ? 1 : 0);
    PlayerPrefs::Close();
  }
}

TEST_F(Prefs, IntReadsOfHugeFloatsAreHeldAtTheIntLimits) {
  PlayerPrefs::Open(dir);
  // 3e9 lies beyond the int limit of 2,147,483,647, and in C++ a plain cast of such a float is
  // undefined.
  PlayerPrefs::SetFloat("big", 3e9f);
  PlayerPrefs::SetFloat("small", -3e9f);
  EXPECT_EQ(PlayerPrefs::GetInt("big"), std::numeric_limits<int>::max());
  EXPECT_EQ(PlayerPrefs::GetInt("small"), std::numeric_limits<int>::min());
}

// Two pipes keep the order fixed: the child reports that it has saved, then holds the store until
// the parent has tried to open it.
TEST_F(Prefs, OnlyOneProcessOwnsAStoreAtATime) {
  int toParent[2], toChild[2];
  ASSERT_EQ(::pipe(toParent), 0);
  ASSERT_EQ(::pipe(toChild), 0);
  pid_t pid = ::fork();
  if (pid == 0) {
    PlayerPrefs::Open(dir);
    PlayerPrefs::SetString("pij", "child");
    char c = PlayerPrefs::Save() ? 'y' : 'n';
    if (::write(toParent[1], &c, 1) != 1) ::_exit(5);
    ::read(toChild[0], &c, 1);  // hold the store until told
    PlayerPrefs::Close();
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(toParent[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  EXPECT_EQ(PlayerPrefs::Open(dir), PlayerPrefs::OpenResult::InUse);
  EXPECT_NE(PlayerPrefs::LastError().find("in use by another Zandorinho (process " + std::to_string(pid) + ")"),
            std::string::npos)
      << PlayerPrefs::LastError();
  EXPECT_FALSE(PlayerPrefs::Persistent());
  PlayerPrefs::SetString("pij", "parent");
  EXPECT_FALSE(PlayerPrefs::Save()) << "a store owned elsewhere is never written";
  PlayerPrefs::Close();
  // The byte's value does not matter; its arrival lets the child close. Waiting for the exit makes
  // sure the store is free before the next Open().
  ASSERT_EQ(::write(toChild[1], &c, 1), 1);
  ::waitpid(pid, nullptr, 0);
  EXPECT_EQ(PlayerPrefs::Open(dir), PlayerPrefs::OpenResult::Persistent);
  EXPECT_EQ(PlayerPrefs::GetString("pij"), "child");
}

TEST_F(Prefs, AFailedSaveNamesTheWriteErrorAndKeepsTheChanges) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  pid_t pid = ::fork();
  if (pid == 0) {
    PlayerPrefs::Open(dir);
    PlayerPrefs::SetString("pij", "one");
    if (!PlayerPrefs::Save()) ::_exit(3);
    // A file-size limit makes the next write a full disk, for root as well.
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit lim{};
    // With the limit at the file's present size, any write past its end fails; the 200,000
    // characters below cannot fit without growing it. The limit binds the child alone.
    lim.rlim_cur = lim.rlim_max = static_cast<rlim_t>(fs::file_size(dir / "prefs.sqlite"));
    ::setrlimit(RLIMIT_FSIZE, &lim);
    PlayerPrefs::SetString("pij", std::string(200000, 'x'));
    std::string out = PlayerPrefs::Save() ? "saved" : PlayerPrefs::LastError();
    out += PlayerPrefs::HasUnsavedChanges() ? "|pending" : "|clean";
    if (::write(fds[1], out.data(), out.size()) < 0) ::_exit(4);
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string got;
  char buf[512];
  ssize_t n;
  while ((n = ::read(fds[0], buf, sizeof buf)) > 0) got.append(buf, static_cast<size_t>(n));
  ::close(fds[0]);
  ::waitpid(pid, nullptr, 0);
  EXPECT_NE(got.find("saving preferences failed while"), std::string::npos) << got;
  EXPECT_TRUE(got.find("disk") != std::string::npos || got.find("full") != std::string::npos) << got;
  // "not an error" is SQLite's text for success, and would show up if the message were fetched
  // after a later call had replaced the failure. The rollback check likewise wants the write
  // named, not the clean-up.
  EXPECT_EQ(got.find("not an error"), std::string::npos) << got;
  EXPECT_EQ(got.find("rollback"), std::string::npos) << got;
  EXPECT_NE(got.find("|pending"), std::string::npos) << "the changes wait for the next try";
  PlayerPrefs::Open(dir);
  EXPECT_EQ(PlayerPrefs::GetString("pij"), "one") << "the failed save left the stored value whole";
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
  // The listener holds a reference to the local `commits`, and TearDown calls Close() after that
  // variable is gone, so it must be removed here.
  PlayerPrefs::SetCommitListener(nullptr);
}

TEST_F(Prefs, MemoryStoreKeepsValuesForTheSessionAndSaysSo) {
  PlayerPrefs::Open(dir);
  PlayerPrefs::SetString("pij", "antigo");
  ASSERT_TRUE(PlayerPrefs::Save());
  // Replaces the open file store without a Close() in between; the reopening at the end shows that
  // the saved value was not touched.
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
