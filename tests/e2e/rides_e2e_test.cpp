// Each of the ten catalog rides, set as the default ride in the profile's "tp" member, is
// mounted one second into a run and carries the bot through a minute of the village.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

namespace fs = std::filesystem;

// For each catalog entry the game executable is run three times on one private data folder: it
// exports a fresh profile, imports the edited copy, then plays and writes a report. The edit
// between the first two makes the ride the default, and the report is compared with the controller
// and model listed for that code. The steps depend on their order, since the last run finds the
// ride only through the imported profile.
struct Caso {
  const char* codigo;
  const char* controlador;
  const char* modelo;
};

// Controllers repeat across codes, as with T01 and T05, so only the model tells such rides apart.
const Caso kCatalogo[] = {
    {"T01", "CameloController", "Camelo"},
    {"T02", "TapeteVoadorController", "TapeteVoador"},
    {"T03", "NuvemController", "Nuvem"},
    {"T04", "KibeTunadoController", "KibeTunado"},
    {"T05", "CameloController", "CameloBlindado"},
    {"T06", "NuvemController", "EsfihaVoadora"},
    {"T07", "SkateVoadorController", "SkateVoador"},
    {"T08", "CameloController", "CameloZumbi"},
    {"T09", "TapeteVoadorController", "TapeteDoSultao"},
    {"T10", "KibeTunadoController", "Dragao"},
};

// Returns the status from std::system, 0 on success. Error output joins normal output in the given
// file.
int Rodar(const std::string& args, const fs::path& saida) {
  const std::string cmd = std::string(ZAN_EXE) + " " + args + " > " + saida.string() + " 2>&1";
  return std::system(cmd.c_str());
}

// One case per ride, so the ten minute-long runs go side by side; ride n runs with seed n.
class Transportes : public ::testing::TestWithParam<int> {};

TEST_P(Transportes, EachDefaultRideIsMountedAndCarriesTheBot) {
  const int semente = GetParam() + 1;
  {
    const Caso& c = kCatalogo[GetParam()];
    SCOPED_TRACE(c.codigo);
    const fs::path pasta =
        fs::temp_directory_path() / ("zan_e2e_ride_" + std::string(c.codigo) + "_" + std::to_string(::getpid()));
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    const std::string dados = " --data-dir " + pasta.string();
    // A new player's record, owning the ride and riding it by default.
    ASSERT_EQ(Rodar("--headless" + dados + " --export-profile " + (pasta / "p.json").string(), pasta / "o1.txt"), 0);
    nlohmann::ordered_json perfil;
    {
      std::ifstream f(pasta / "p.json");
      perfil = nlohmann::ordered_json::parse(f, nullptr, false);
    }
    ASSERT_TRUE(perfil.is_object());
    perfil["pi"]["ta"] = c.codigo;
    perfil["tp"]["c"] = c.codigo;
    std::ofstream(pasta / "p.json") << perfil.dump();
    ASSERT_EQ(Rodar("--headless" + dados + " --import-profile " + (pasta / "p.json").string(), pasta / "o2.txt"), 0);

    const fs::path rel = pasta / "r.json";
    ASSERT_EQ(Rodar("--headless --fixed-dt 0.0333333 --seconds 60 --start-run --autoplay --seed " +
                        std::to_string(semente) + dados + " --report " + rel.string(),
                    pasta / "o3.txt"),
              0);
    std::ifstream f(rel);
    const auto j = nlohmann::json::parse(f, nullptr, false);
    ASSERT_TRUE(j.is_object());
    const auto& run = j["run"];
    EXPECT_EQ(run["state"], "running");
    EXPECT_EQ(run["controller"], c.controlador);
    EXPECT_EQ(run["ride_model"], c.modelo);
    EXPECT_EQ(run["rides_mounted"], 1);
    EXPECT_GT(run["distance"].get<double>(), 500.0);
    EXPECT_EQ(j["log_errors"], 0);
    fs::remove_all(pasta);
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogo, Transportes, ::testing::Range(0, static_cast<int>(std::size(kCatalogo))),
                         [](const ::testing::TestParamInfo<int>& i) { return std::string(kCatalogo[i.param].codigo); });

}  // namespace
