#pragma once
// The SQLite file behind PlayerPrefs. It is opened defensively: checked at open, every row
// read type-checked, a damaged file kept aside with the rows that still read carried into a
// fresh one, and the key unique by the schema.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

struct sqlite3;

namespace eng {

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
  bool Open(const std::filesystem::path& file, PrefMap& values);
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

 private:
  enum class Check { Ok, Damaged, Failed };
  Check OpenAndCheck(const std::filesystem::path& file, PrefMap& values);
  bool EnsureSchema();
  bool KeepAsideAndRebuild(const std::filesystem::path& file, PrefMap& values);
  void Fail(const std::string& what);

  sqlite3* db_ = nullptr;
  std::string error_;
  std::filesystem::path keptAs_;
  int rowsCarried_ = 0;
  int rowsSkipped_ = 0;
};

}  // namespace eng
