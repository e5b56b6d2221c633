// A damaged store gives the save record back: header and page flips, truncations, a record
// stored as a BLOB, a full disk while the new store is built, and a sweep of bit flips over
// a real profile's store.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "StoreFile.h"
#include "engine/core/Log.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/PrefsDatabase.h"
#include "engine/services/PrefsSalvage.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& f) {
  std::ifstream in(f, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
void WriteAll(const fs::path& f, const std::string& bytes) {
  std::ofstream out(f, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
using testsupport::Sql;
int Count(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  int n = -1;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    n = sqlite3_column_int(st, 0);
  sqlite3_finalize(st);
  sqlite3_close(db);
  return n;
}
int KeptAside(const fs::path& dir) {
  int n = 0;
  for (auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.find("prefs.sqlite.corrupt-") == 0 && name.find("-journal") == std::string::npos) ++n;
  }
  return n;
}

class StoreSalvage : public ::testing::Test {
 protected:
  fs::path dir, file;
  std::string record;
  void SetUp() override {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    dir = base / ("zan_salvage_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = dir / "prefs.sqlite";
    Log::Clear();
    Log::SetEcho(false);
    // A record of the size the game writes, among the settings and a few hundred more rows,
    // so the store has many pages and the record sits on one of them.
    record = R"({"pi":{"m":123456,"e":42,"lt":7,"et":99,"mt":654321,"pt":9876543,"dt":55555,"mm":321,)"
             R"("ml":3,"me":5,"md":1200,"mp":40000,"ta":"T01T02T03","ca":"C001C002C011","dr":"D1D2"},)"
             R"("tp":{"c":"T02"},"op":{"v":true,"a":true,"i":"PORTUGUESE","d":false,"m":false,"g":false},)"
             R"("pp":{"av":true,"cp":"c005","rp":"r002","va":"c000r000oc000c005r002","ig":true,"vop":"oc000"}})";
    PlayerPrefs::Open(dir);
    for (int i = 0; i < 30; ++i) PlayerPrefs::SetString("a" + std::to_string(100 + i), std::string(400, 'a' + i % 26));
    PlayerPrefs::SetString("pij", record);
    PlayerPrefs::SetFloat("ajusteTela", 0.85f);
    for (int i = 0; i < 60; ++i) PlayerPrefs::SetString("z" + std::to_string(100 + i), std::string(500, 'b'));
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
  }
  void TearDown() override {
    PlayerPrefs::Close();
    PrefsDatabase::testRebuildMaxPages = 0;
    Log::SetEcho(true);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // The record's cell in the pristine file.
  SalvagedCell RecordCell(const std::string& bytes) {
    for (const SalvagedCell& c : SalvageCells(bytes))
      if (c.key == "pij" && c.rank == 0) return c;
    ADD_FAILURE() << "the record's cell is not on any page";
    return {};
  }
};

}  // namespace

TEST_F(StoreSalvage, EveryDamagedFileGivesTheRecordBackAndTheStoreWorksAfter) {
  const std::string pristine = ReadAll(file);
  const SalvagedCell cell = RecordCell(pristine);
  const uint64_t pageSize = 4096, recordPage = cell.offset / pageSize;
  ASSERT_GT(pristine.size(), 10 * pageSize) << "a store of many pages";
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
  };
  auto flip = [](uint64_t at, uint8_t mask = 0xff) {
    return [at, mask](std::string& b) { b[at] = static_cast<char>(b[at] ^ mask); };
  };
  const uint64_t page = recordPage * pageSize;
  const Case cases[] = {
      {"the magic string", flip(3)},
      {"the page size", flip(16, 0x20)},
      {"the page size as 1 (65536)", [](std::string& b) { b[16] = 0, b[17] = 1; }},
      {"the write version", flip(18)},
      {"the reserved bytes per page", flip(20, 0x10)},
      {"the payload fractions", flip(21)},
      {"the file's page count", flip(31, 0x04)},
      {"the freelist trunk page", flip(34, 0x40)},
      {"the schema format", flip(44, 0x07)},
      {"the text encoding", flip(59, 0x02)},
      {"the whole header", [](std::string& b) { std::fill(b.begin(), b.begin() + 100, '\xA5'); }},
      {"the record page's type", flip(page + (recordPage == 0 ? 100 : 0))},
      {"the record page's cell count", flip(page + (recordPage == 0 ? 100 : 0) + 4, 0x3f)},
      {"the record page's cell pointers",
       [&](std::string& b) {
         const uint64_t base = page + (recordPage == 0 ? 100 : 0);
         for (uint64_t i = base + 8; i < base + 8 + 2 * 8; ++i) b[i] = static_cast<char>(b[i] ^ 0x55);
       }},
      {"the schema page", [](std::string& b) { std::fill(b.begin() + 100, b.begin() + 4096, '\0'); }},
      {"the page after the record's",
       [&](std::string& b) {
         if (page + 2 * pageSize <= b.size())
           std::fill(b.begin() + page + pageSize, b.begin() + page + 2 * pageSize, '\x5A');
       }},
      {"cut after the record's page", [&](std::string& b) { b.resize(page + pageSize); }},
      {"cut in the page after the record's", [&](std::string& b) { b.resize(page + pageSize + 1000); }},
      {"cut at the end of the record", [&](std::string& b) { b.resize(cell.offset + cell.size); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string b = pristine;
    c.damage(b);
    WriteAll(file, b);
    ASSERT_EQ(PlayerPrefs::Open(dir), PlayerPrefs::OpenResult::Persistent) << PlayerPrefs::LastError();
    EXPECT_EQ(PlayerPrefs::GetString("pij"), record);
    PlayerPrefs::SetString("after", "x");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    ASSERT_EQ(PlayerPrefs::Open(dir), PlayerPrefs::OpenResult::Persistent);
    EXPECT_EQ(PlayerPrefs::GetString("pij"), record) << "the record is in the new store";
    EXPECT_EQ(PlayerPrefs::GetString("after"), "x");
    PlayerPrefs::Close();
    EXPECT_LE(KeptAside(dir), 1);
    for (auto& e : fs::directory_iterator(dir))
      EXPECT_EQ(e.path().filename().string().find(".rebuild"), std::string::npos) << "no half-built store is left";
  }
}

// Another program stored the record as a BLOB: it is read, not skipped and then replaced.
TEST_F(StoreSalvage, ARecordStoredAsABlobIsRead) {
  Sql(file, "UPDATE prefs SET text_value = CAST(text_value AS BLOB) WHERE key = 'pij'");
  ASSERT_EQ(Count(file, "SELECT count(*) FROM prefs WHERE typeof(text_value) = 'blob'"), 1);
  ASSERT_EQ(PlayerPrefs::Open(dir), PlayerPrefs::OpenResult::Persistent);
  EXPECT_EQ(PlayerPrefs::GetString("pij"), record);
}

// A row the store cannot read moves to a table of its own before any save could replace it.
TEST_F(StoreSalvage, ARowThatDoesNotReadIsKeptAsideBeforeTheNextSave) {
  Sql(file, "UPDATE prefs SET kind = 7 WHERE key = 'pij'");
  ASSERT_EQ(PlayerPrefs::Open(dir), PlayerPrefs::OpenResult::Persistent);
  EXPECT_FALSE(PlayerPrefs::HasKey("pij"));
  PlayerPrefs::SetString("pij", "{\"pi\":{}}");
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Close();
  EXPECT_EQ(Count(file, "SELECT count(*) FROM prefs_unreadable WHERE key = 'pij' AND kind = 7 AND text_value = '" +
                            record + "'"),
            1);
}

// The disk fills while the new store is built: the salvaged values are played with, the
// damaged file stays in place untouched, and the next start salvages it again.
TEST_F(StoreSalvage, AFullDiskDuringRecoveryKeepsTheSalvageAndTriesAgain) {
  std::string b = ReadAll(file);
  b[16] ^= 0x20;  // the page size
  WriteAll(file, b);
  PrefsDatabase::testRebuildMaxPages = 2;
  EXPECT_EQ(PlayerPrefs::Open(dir), PlayerPrefs::OpenResult::MemoryOnly);
  EXPECT_EQ(PlayerPrefs::GetString("pij"), record) << "the salvaged record is played with";
  EXPECT_NE(PlayerPrefs::LastError().find("full"), std::string::npos) << PlayerPrefs::LastError();
  PlayerPrefs::Close();
  EXPECT_EQ(ReadAll(file), b) << "the damaged file is left as it was";
  EXPECT_EQ(KeptAside(dir), 0);
  PrefsDatabase::testRebuildMaxPages = 0;
  ASSERT_EQ(PlayerPrefs::Open(dir), PlayerPrefs::OpenResult::Persistent);
  EXPECT_EQ(PlayerPrefs::GetString("pij"), record);
  EXPECT_EQ(KeptAside(dir), 1);
}

// A folder the lock cannot be made in (read-only; as root, a lock path that is a folder):
// the profile is read and played without saving, and nothing on disk changes.
TEST_F(StoreSalvage, AProfileThatCannotBeSavedIsStillReadAndLeftAsItIs) {
  const std::string before = ReadAll(file);
  if (::geteuid() == 0) {
    fs::remove(dir / "prefs.lock");
    fs::create_directories(dir / "prefs.lock");
  } else {
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  }
  EXPECT_EQ(PlayerPrefs::Open(dir), PlayerPrefs::OpenResult::MemoryOnly);
  EXPECT_EQ(PlayerPrefs::GetString("pij"), record) << "the profile is not shown as empty";
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("ajusteTela"), 0.85f);
  PlayerPrefs::SetString("pij", "{\"pi\":{}}");
  EXPECT_FALSE(PlayerPrefs::Save());
  PlayerPrefs::Close();
  fs::permissions(dir, fs::perms::owner_all);
  EXPECT_EQ(ReadAll(file), before);
}

// Deleting the lock file while the game runs does not let a second process in.
TEST_F(StoreSalvage, TheLockHoldsWhenItsFileIsDeleted) {
  ASSERT_EQ(PlayerPrefs::Open(dir), PlayerPrefs::OpenResult::Persistent);
  fs::remove(dir / "prefs.lock");
  // Another process, as a player would start one: a profile command on the same folder.
  const std::string cmd = std::string(ZAN_EXE) + " --print-profile --data-dir " + dir.string() + " >/dev/null 2>&1";
  const int st = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 1) << "a second process was let in";
}

// One random bit of every byte of the header and of the record's page, flipped in turn in a
// real profile's store: the record comes back from every flip that leaves its own bytes whole.
TEST_F(StoreSalvage, BitFlipSweepOverARealProfile) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The profile as the game writes it: a record imported, then a run played on it.
  WriteAll(dir / "record.json", record);
  const std::string exe = std::string(ZAN_EXE) + " --data-dir " + dir.string();
  ASSERT_EQ(std::system((exe + " --import-profile " + (dir / "record.json").string() + " >/dev/null 2>&1").c_str()), 0);
  fs::remove(dir / "record.json");
  ASSERT_EQ(std::system((exe + " --headless --autoplay --start-run --fixed-dt 0.0166667 --frames 600 --seed 3"
                               " >/dev/null 2>&1")
                            .c_str()),
            0);
  PrefMap values;
  {
    PrefsDatabase db;
    ASSERT_TRUE(db.Open(file, values));
  }
  ASSERT_TRUE(values.count("pij"));
  const std::string real = values["pij"].s;
  const std::string pristine = ReadAll(file);
  const SalvagedCell cell = RecordCell(pristine);
  const uint64_t pageSize = 4096, page = cell.offset / pageSize * pageSize;
  std::vector<uint64_t> bytes;
  for (uint64_t i = 0; i < 100; ++i) bytes.push_back(i);
  for (uint64_t i = page; i < page + pageSize && i < pristine.size(); ++i)
    if (i >= 100) bytes.push_back(i);
  std::mt19937 rng(25);
  int flips = 0, survived = 0, ownBytes = 0;
  std::vector<std::string> lost;
  for (uint64_t at : bytes) {
    std::string b = pristine;
    const int bit = static_cast<int>(rng() % 8);
    b[at] = static_cast<char>(b[at] ^ (1 << bit));
    if (at >= cell.offset && at < cell.offset + cell.size) {
      ++ownBytes;
      continue;
    }
    // The game also keeps its replays here; only the store and what its salvage leaves matter.
    for (auto& e : fs::directory_iterator(dir))
      if (e.path().filename() != "prefs.sqlite" && e.path().filename() != "prefs.lock") fs::remove_all(e.path());
    WriteAll(file, b);
    ++flips;
    PrefMap got;
    PrefsDatabase db;
    const bool opened = db.Open(file, got);
    if (opened && got.count("pij") && got["pij"].s == real)
      ++survived;
    else
      lost.push_back("byte " + std::to_string(at) + " bit " + std::to_string(bit));
  }
  std::printf(
      "bit-flip sweep: %d flips outside the record's %llu bytes, %d kept the record (%d flips inside it not run)\n",
      flips, static_cast<unsigned long long>(cell.size), survived, ownBytes);
  EXPECT_EQ(survived, flips) << "lost at " << (lost.empty() ? "" : lost.front()) << " and " << lost.size() - 1
                             << " more";
}

// A value far past anything the game stores is refused when set, and one found in the file is
// kept aside unread; a log line carrying outside text is cut, with its length.
TEST_F(StoreSalvage, HugeValuesAreRefusedAndHugeLogLinesCut) {
  ASSERT_EQ(PlayerPrefs::Open(dir), PlayerPrefs::OpenResult::Persistent);
  const std::string huge(kMaxPrefValueBytes + 1, 'x');
  PlayerPrefs::SetString("pij", huge);
  EXPECT_EQ(PlayerPrefs::GetString("pij"), record) << "the old value stays";
  PlayerPrefs::Close();
  Sql(file, "UPDATE prefs SET text_value = '" + huge +
                "' WHERE key = 'ajusteTela'; UPDATE prefs SET kind = 0 WHERE key = 'ajusteTela'");
  ASSERT_EQ(PlayerPrefs::Open(dir), PlayerPrefs::OpenResult::Persistent);
  EXPECT_FALSE(PlayerPrefs::HasKey("ajusteTela"));
  EXPECT_EQ(PlayerPrefs::GetString("pij"), record);
  PlayerPrefs::Close();
  EXPECT_EQ(Count(file, "SELECT count(*) FROM prefs_unreadable WHERE key = 'ajusteTela'"), 1);

  Log::Clear();
  Log::Warning("transporte \"" + std::string(50'000'000, 'T') + "\" fora do catalogo");
  const std::vector<LogEntry> last = Log::Recent();
  ASSERT_FALSE(last.empty());
  EXPECT_LE(last.back().text.size(), Log::kMaxMessageBytes + 40);
  EXPECT_NE(last.back().text.find("(50000030 bytes)"), std::string::npos) << last.back().text.substr(2000);
}

// Killed at every write of the rebuild of a damaged store (each row, the commit, the second
// name and the rename into place), the next start still finds the record: the damaged file
// keeps its name until the new store is complete.
TEST_F(StoreSalvage, AKillDuringTheRebuildLosesNothing) {
  PlayerPrefs::Open(dir);
  for (int i = 0; i < 40; ++i) PlayerPrefs::SetString("big" + std::to_string(i), std::string(700, 'a' + i % 26));
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Close();
  std::string damaged = ReadAll(file);
  damaged[16] ^= 0x20;  // the page size: SQLite reads nothing, the pages give it all back
  bool finished = false;
  int kills = 0;
  for (int n = 1; !finished && n < 1000; ++n) {
    SCOPED_TRACE("killed at write " + std::to_string(n));
    fs::remove_all(dir);
    fs::create_directories(dir);
    WriteAll(file, damaged);
    pid_t pid = ::fork();
    if (pid == 0) {
      ::setenv("ZAN_KILL_AT_WRITE", std::to_string(n).c_str(), 1);
      PlayerPrefs::Open(dir);
      ::_exit(0);
    }
    int st = 0;
    ::waitpid(pid, &st, 0);
    finished = WIFEXITED(st);
    if (!finished) ++kills;
    ASSERT_EQ(PlayerPrefs::Open(dir), PlayerPrefs::OpenResult::Persistent) << PlayerPrefs::LastError();
    EXPECT_EQ(PlayerPrefs::GetString("pij"), record);
    EXPECT_EQ(PlayerPrefs::GetString("big39"), std::string(700, 'a' + 39 % 26));
    PlayerPrefs::Close();
  }
  EXPECT_TRUE(finished);
  EXPECT_GT(kills, 40) << "every row, the commit and the renames were each a kill point";
}

// The store fuzzer's seeds (some of them inputs it once failed on): each opens, saves, and the
// store it leaves opens clean.
TEST_F(StoreSalvage, EveryFuzzSeedOpensSavesAndReopensClean) {
  for (auto& seed : fs::directory_iterator(fs::path(ZAN_SOURCE_DIR) / "tests" / "fuzz" / "prefs_store")) {
    SCOPED_TRACE(seed.path().filename().string());
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(seed.path(), file);
    ASSERT_EQ(PlayerPrefs::Open(dir), PlayerPrefs::OpenResult::Persistent) << PlayerPrefs::LastError();
    PlayerPrefs::SetString("pij", "{\"pi\":{}}");
    PlayerPrefs::SetFloat("ajusteTela", 0.5f);
    ASSERT_TRUE(PlayerPrefs::Save()) << PlayerPrefs::LastError();
    PlayerPrefs::Close();
    Log::Clear();
    ASSERT_EQ(PlayerPrefs::Open(dir), PlayerPrefs::OpenResult::Persistent);
    EXPECT_EQ(Log::ErrorCount(), 0u) << (Log::Recent().empty() ? "" : Log::Recent().back().text);
    EXPECT_EQ(PlayerPrefs::GetString("pij"), "{\"pi\":{}}");
    PlayerPrefs::Close();
  }
}
