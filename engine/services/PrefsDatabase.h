#pragma once
// The SQLite file behind PlayerPrefs. It is opened defensively: checked at open, every row
// read type-checked, a damaged file kept aside with the rows that still read carried into a
// fresh one, and the key unique by the schema.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace eng {

// No value of this game comes near these; larger ones are refused when set and kept aside
// unread when found in a file.
inline constexpr size_t kMaxPrefValueBytes = 4u << 20;
inline constexpr size_t kMaxPrefKeyBytes = 256;

struct PrefValue {
  bool isFloat = false;
  std::string s;
  float f = 0;
};
using PrefMap = std::map<std::string, PrefValue, std::less<>>;
using PrefChanges = std::map<std::string, std::optional<PrefValue>, std::less<>>;  // nullopt = delete

class PrefsDatabase {
 public:
  PrefsDatabase() = default;
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;
  ~PrefsDatabase() { Close(); }

  // Opens `file` (created when absent) and reads every usable row into `values`. False when
  // the file cannot be used at all; error() then names the cause.
  // When the file is damaged and its values could be read but not written into a new store
  // (a full disk), `values` holds them, salvagedOnly() is true, and the file stays as it was.
  bool Open(const std::filesystem::path& file, PrefMap& values);
  // Reads the values of a store that may not be written (a read-only folder): nothing is
  // changed on disk, a damaged file is salvaged in memory. False only when it cannot be read.
  bool OpenReadOnly(const std::filesystem::path& file, PrefMap& values);
  void Close();
  bool isOpen() const { return db_ != nullptr; }

  // Applies the changes in one fully synced transaction; false (error() says why) leaves
  // the file as it was.
  bool Write(const PrefChanges& changes, bool wipeAll);

  const std::string& error() const { return error_; }
  // Where a damaged file was moved to during Open (empty when none was).
  const std::filesystem::path& keptAs() const { return keptAs_; }
  int rowsCarried() const { return rowsCarried_; }
  int rowsSkipped() const { return rowsSkipped_; }
  bool salvagedOnly() const { return salvagedOnly_; }

  // Tests: the new store built from a damaged one may hold at most this many pages (as a
  // full disk would stop it); 0 is no limit.
  static inline int testRebuildMaxPages = 0;

 private:
  enum class Check { Ok, Damaged, Failed };
  Check OpenAndCheck(const std::filesystem::path& file, PrefMap& values);
  bool EnsureSchema();
  bool KeepAsideAndRebuild(const std::filesystem::path& file, PrefMap& values);
  bool WriteRebuild(const std::filesystem::path& rebuild, const PrefMap& rows);
  void KeepUnreadableRows(const std::vector<long long>& rowids);
  void Fail(const std::string& what);

  sqlite3* db_ = nullptr;
  std::string error_;
  std::filesystem::path keptAs_;
  int rowsCarried_ = 0;
  int rowsSkipped_ = 0;
  bool salvagedOnly_ = false;
};

}  // namespace eng
