// The same seed and the same input give the same game, frame for frame: two processes playing
// the game scene from one script end in the same state; another seed does not.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Fim {
  std::string hash;
  double distancia = 0;
};

// Plays 25 s of a run headless with `script` and returns the report's state hash and distance.
Fim Jogar(const fs::path& pasta, int semente, const fs::path& script) {
  fs::remove_all(pasta);
  fs::create_directories(pasta);
  const fs::path rel = pasta / "r.json";
  const std::string cmd = std::string(ZAN_EXE) + " --headless --fixed-dt 0.0333333 --seconds 25 --start-run" +
                          " --seed " + std::to_string(semente) + " --script " + script.string() + " --data-dir " +
                          pasta.string() + " --report " + rel.string() + " > " + (pasta / "saida.txt").string() +
                          " 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::ifstream f(rel);
  auto j = nlohmann::json::parse(f, nullptr, false);
  if (!j.is_object()) return {};
  return {j.value("state_hash", std::string()), j["run"].value("distance", 0.0)};
}

}  // namespace

TEST(Determinismo, SameSeedAndScriptGiveTheSameState) {
  const fs::path base = fs::temp_directory_path() / ("zan_det_" + std::to_string(::getpid()));
  fs::create_directories(base);
  const fs::path script = base / "entrada.txt";
  {
    std::ofstream s(script);
    s << "# swipes and keys during the run\n"
         "5.0 swipe left\n6.5 key Up\n8.0 swipe right\n9.0 swipe right\n11.0 key Left\n"
         "12.5 swipe up\n14.0 keydown Right\n14.2 keyup Right\n16.0 key Up\n";
  }
  const Fim a = Jogar(base / "a", 11, script);
  const Fim b = Jogar(base / "b", 11, script);
  const Fim c = Jogar(base / "c", 12, script);
  ASSERT_FALSE(a.hash.empty());
  // Obstacles come within seconds of control, so these blind swipes may well end the run early;
  // past 30 m he has run beyond the point where control is given.
  EXPECT_GT(a.distancia, 30.0) << "the run got going";
  EXPECT_EQ(a.hash, b.hash);
  EXPECT_DOUBLE_EQ(a.distancia, b.distancia);
  EXPECT_NE(a.hash, c.hash) << "another seed lays another track";
  fs::remove_all(base);
}
