// TEST DOUBLE for the game's headless replay check, so the server's tests do not need the game.
// Production runs the game binary: zandorinho --headless --replay FILE --report OUT.
// It takes the same arguments and writes the same "replay" report fields, for a text format
// of its own:
//   ZANTEST1
//   score=N
//   distance=N
//   daily=YYYY-MM-DD     (optional)
//   run=TEXT             (optional: tells two runs with the same result apart)
//   owner=HEX            (optional: the recording device's owner tag)
//   seed=N, salt=N       (optional: the run's seed and the salt it was drawn with)
//   hang                 (optional: never finishes, to exercise the time limit)
//   sum=HEX              FNV-1a 64 of every byte before this line
// A wrong sum stands for a replay that does not reach its recorded end (verified false);
// anything unreadable is refused with exit code 2, as the game does.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

static uint64_t Fnv1a(const std::string& s) {
  uint64_t h = 1469598103934665603ULL;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ULL;
  return h;
}

int main(int argc, char** argv) {
  std::string replay, report;
  bool headless = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--headless")
      headless = true;
    else if (a == "--replay" && i + 1 < argc)
      replay = argv[++i];
    else if (a == "--report" && i + 1 < argc)
      report = argv[++i];
  }
  if (!headless || replay.empty() || report.empty()) {
    std::cerr << "usage: --headless --replay FILE --report OUT\n";
    return 2;
  }
  std::ifstream in(replay, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  auto sumAt = text.rfind("sum=");
  if (text.rfind("ZANTEST1\n", 0) != 0 || sumAt == std::string::npos) {
    std::cerr << "not a replay (unknown format)\n";
    return 2;
  }
  std::string body = text.substr(0, sumAt);
  nlohmann::json r = {{"file", replay}, {"verified", false}};
  bool hang = false;
  std::istringstream lines(body);
  std::string line;
  std::getline(lines, line);
  try {
    while (std::getline(lines, line)) {
      if (line.rfind("score=", 0) == 0)
        r["score"] = std::stoll(line.substr(6));
      else if (line.rfind("distance=", 0) == 0)
        r["distance"] = std::stoll(line.substr(9));
      else if (line.rfind("daily=", 0) == 0)
        r["daily_date"] = line.substr(6);
      else if (line == "hang")
        hang = true;
      else if (line.rfind("owner=", 0) == 0)
        r["owner"] = line.substr(6);
      else if (line.rfind("seed=", 0) == 0)
        r["seed"] = std::stoull(line.substr(5));
      else if (line.rfind("salt=", 0) == 0)
        r["salt"] = std::stoull(line.substr(5));
      else if (line.rfind("run=", 0) == 0)
        continue;
      else if (!line.empty())
        throw std::invalid_argument(line);
    }
  } catch (const std::exception&) {
    std::cerr << "damaged replay\n";
    return 2;
  }
  if (hang)
    for (;;) pause();
  char want[17];
  std::snprintf(want, sizeof want, "%016llx", static_cast<unsigned long long>(Fnv1a(body)));
  std::string got = text.substr(sumAt + 4);
  while (!got.empty() && (got.back() == '\n' || got.back() == '\r')) got.pop_back();
  r["verified"] = got == want;
  r["end_hash"] = want;
  std::ofstream(report) << nlohmann::json{{"replay", r}}.dump();
  return 0;
}
