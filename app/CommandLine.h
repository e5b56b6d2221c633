#pragma once
// Checks every value given on the command line before anything starts: numbers finite and
// in range, paths that exist where they must and are files where they must be. A bad value
// stops the program with a message naming the flag (exit code 2), never a run that hangs or
// quietly does something else.
#include <string>

namespace CLI {
class App;
}

class CommandLine {
 public:
  // Returns the first problem found, or the empty text when every given value is usable.
  // A flag that takes a value and was given an empty one is always a problem.
  static std::string Check(const CLI::App& app);
};
