/*
 * Checks the values of the options that were given, after CLI11 has parsed them, and reports the
 * first problem as text. Check walks the options and their values, refuses empty ones, and looks
 * the flag up in kRules; a match sends the value to CheckValue, which parses the number or asks
 * the file system. An empty text means no problem at each level, so the first non-empty one goes
 * straight back to the caller.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/services/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

enum class Kind { Count, Seconds, Step, Seed, Folder, InputFile, OutputFile };

// A flag without a row here, such as --scene, is only checked for being empty.
struct Rule {
  const char* flag;
  Kind kind;
};

// The flags whose values need more than "not empty".
constexpr Rule kRules[] = {
    {"--frames", Kind::Count},
    {"--seconds", Kind::Seconds},
    {"--fixed-dt", Kind::Step},
    {"--seed", Kind::Seed},
    {"--data-dir", Kind::Folder},
    {"--script", Kind::InputFile},
    {"--report", Kind::OutputFile},
    {"--screenshot", Kind::OutputFile},
    {"--export-profile", Kind::OutputFile},
    {"--import-profile", Kind::InputFile},
    {"--replay", Kind::InputFile},
};

// Ten million seconds is four months of play; anything longer is a typing slip.
constexpr double kMaxSeconds = 1e7;

bool Number(const std::string& text, double& out) {
  if (text.empty()) return false;
  // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
  // refuse a good number.
  errno = 0;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  // The end test refuses "5s", where parsing stops at the s. "nan" and "inf" parse without an
  // error, so isfinite has to refuse them.
  return end && *end == '\0' && errno != ERANGE && std::isfinite(out);
}

bool WholeNumber(const std::string& text, long long& out) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  out = std::strtoll(text.c_str(), &end, 10);
  // "12.5" and "1e3" are refused: base 10 parsing stops at the point or the e.
  return end && *end == '\0' && errno != ERANGE;
}

std::string CheckValue(const std::string& flag, Kind kind, const std::string& v) {
  std::error_code ec;
  double d = 0;
  long long n = 0;
  switch (kind) {
    case Kind::Count:
      if (!WholeNumber(v, n) || n < 0) return flag + " must be a whole number of 0 or more, not \"" + v + "\"";
      return {};
    case Kind::Seconds:
      if (!Number(v, d) || d < 0 || d > kMaxSeconds)
        return flag + " must be a number of seconds from 0 to 10000000, not \"" + v + "\"";
      return {};
    case Kind::Step:
      // The game never lets one frame advance it more than 0.1 s; a longer step would be cut.
      if (!Number(v, d) || d < 0.0001 || d > 0.1)
        return flag + " must be a number of seconds from 0.0001 to 0.1, not \"" + v + "\"";
      return {};
    case Kind::Seed:
      if (!WholeNumber(v, n) || n < 0) return flag + " must be a whole number of 0 or more, not \"" + v + "\"";
      return {};
    case Kind::Folder:
      // A folder that does not exist yet passes; only an existing path of another type is refused.
      if (fs::exists(v, ec) && !fs::is_directory(v, ec)) return flag + " \"" + v + "\" is a file, not a folder";
      return {};
    case Kind::InputFile: {
      if (fs::is_directory(v, ec)) return flag + " \"" + v + "\" is a folder, not a file";
      // status follows symbolic links, so a link to a regular file passes.
      const fs::file_status st = fs::status(v, ec);
      if (!fs::exists(st)) return flag + ": there is no file \"" + v + "\"";
      if (!fs::is_regular_file(st)) return flag + " \"" + v + "\" is not a regular file";
      return {};
    }
    case Kind::OutputFile: {
      if (fs::is_directory(v, ec)) return flag + " \"" + v + "\" is a folder, not a file";
      if (std::string why = eng::AtomicFile::NotWritable(v); !why.empty())
        return flag + " \"" + v + "\" cannot be written: " + why;
      // A bare name such as "out.json" has an empty parent and means the current folder, so there
      // is nothing to look up.
      fs::path parent = fs::path(v).parent_path();
      if (!parent.empty() && !fs::is_directory(parent, ec))
        return flag + ": the folder \"" + parent.string() + "\" does not exist";
      return {};
    }
  }
  return {};
}

}  // namespace

std::string CommandLine::Check(const CLI::App& app) {
  for (const CLI::Option* o : app.get_options()) {
    if (o->count() == 0 || o->get_type_size() == 0) continue;  // not given, or a switch
    const std::string flag = o->get_name();
    // An option can hold several values, as --export-replay does with N and FILE, and each is
    // checked.
    for (const std::string& v : o->results()) {
      if (v.empty()) return flag + " needs a value";
      for (const Rule& r : kRules)
        if (flag == r.flag)
          if (std::string why = CheckValue(flag, r.kind, v); !why.empty()) return why;
    }
  }
  return {};
}
