#pragma once
// The profile commands of the command line: print, export and import the save record.
// Each runs after the preference store is open and returns the process's exit code.
#include <iosfwd>
#include <string>

namespace game {

class ProfileCommands {
 public:
  // The record as Salvar would store it, on `out` alone. `nothingSaved`: there is no store yet
  // (the store is a memory one): the new profile's record is printed.
  static int Print(std::ostream& out, std::ostream& err, bool nothingSaved = false);
  static int Export(const std::string& file, std::ostream& err);
  // Merges the record in `file` and saves; a file that is not a record leaves the profile as it was.
  static int Import(const std::string& file, std::ostream& err);
};

}  // namespace game
