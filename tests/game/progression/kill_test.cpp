// kill -9 at any moment of a run, an import or a profile command, with processes sharing
// one profile: the store always opens, no career total ever goes down, and a save that a
// process reported done is never lost.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/PlayerPrefs.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr const char* kTotais[] = {"pt", "dt", "mt", "et", "lt"};

pid_t Iniciar(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::string exe = ZAN_EXE;
  argv.push_back(exe.data());
  std::vector<std::string> copia = args;
  for (std::string& a : copia) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, exe.c_str(), &fa, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&fa);
  return pid;
}

int Esperar(pid_t pid) {
  int st = 0;
  ::waitpid(pid, &st, 0);
  return WIFEXITED(st) ? WEXITSTATUS(st) : -WTERMSIG(st);
}

class PerfilSobKill : public ::testing::Test {
 protected:
  void SetUp() override {
    pasta_ = fs::temp_directory_path() / ("zan_kill_" + std::to_string(::getpid()));
    fs::remove_all(pasta_);
    fs::create_directories(pasta_ / "dados");
    // Input that starts a run again each time one ends, so runs end and save all the time.
    std::ofstream s(pasta_ / "teclas.txt");
    for (int t = 1; t < 4000; ++t) s << t << " key Space\n";
    eng::Log::SetEcho(false);
  }
  void TearDown() override {
    eng::PlayerPrefs::Close();
    fs::remove_all(pasta_);
  }
  std::string Dados() const { return (pasta_ / "dados").string(); }

  // The stored record, read as the game reads it; the store must open sound.
  Json Ler() {
    eng::Log::Clear();
    EXPECT_EQ(eng::PlayerPrefs::Open(pasta_ / "dados"), eng::PlayerPrefs::OpenResult::Persistent)
        << eng::PlayerPrefs::LastError();
    EXPECT_EQ(eng::Log::ErrorCount(), 0u) << "the store opened with damage";
    Json j = Json::parse(eng::PlayerPrefs::GetString("pij", "{}"), nullptr, false);
    eng::PlayerPrefs::Close();
    for (auto& e : fs::directory_iterator(pasta_ / "dados"))
      EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos) << e.path();
    return j.is_discarded() ? Json::object() : j;
  }
  static long long Total(const Json& j, const char* k) {
    return j.contains("pi") && j["pi"].contains(k) && j["pi"][k].is_number() ? j["pi"][k].get<long long>() : 0;
  }
  // The career distance in the store file right now, read without taking it over; 0 when
  // the file cannot be read at this instant.
  long long DistanciaNoArquivo() const {
    sqlite3* db = nullptr;
    long long dt = 0;
    if (sqlite3_open_v2((pasta_ / "dados" / "prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_busy_timeout(db, 200);
      sqlite3_stmt* st = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT text_value FROM prefs WHERE key = 'pij'", -1, &st, nullptr) == SQLITE_OK &&
          sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
        dt = Total(Json::parse(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), nullptr, false), "dt");
      sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return dt;
  }
  std::vector<std::string> Corrida(int semente) const {
    return {"--headless", "--start-run",
            "--fixed-dt", "0.0166667",
            "--seconds",  "100000",
            "--seed",     std::to_string(semente),
            "--script",   (pasta_ / "teclas.txt").string(),
            "--data-dir", Dados()};
  }
  // A record whose totals lie above `base`, to import.
  std::string Registro(const Json& base, long long mais, int n) const {
    Json pi = Json::object();
    for (const char* k : kTotais) pi[k] = Total(base, k) + mais;
    pi["m"] = Total(base, "m") + mais;
    std::string arq = (pasta_ / ("import" + std::to_string(n) + ".json")).string();
    std::ofstream(arq) << Json{{"pi", pi}}.dump();
    return arq;
  }

  fs::path pasta_;
};

}  // namespace

TEST_F(PerfilSobKill, KillsDuringRunsImportsAndProfileCommandsNeverLoseOrLowerAnything) {
  std::mt19937 rng(1234);
  auto ms = [&](int a, int b) { return std::chrono::milliseconds(std::uniform_int_distribution<int>(a, b)(rng)); };
  Json antes = Ler();
  int mortos = 0, importacoesFeitas = 0, recusadas = 0, corridasComSave = 0;
  // At least 24 rounds (six of each kind) and 20 seconds, whichever is longer.
  const auto inicio = std::chrono::steady_clock::now();
  auto continuar = [&](int i) {
    const auto passou = std::chrono::steady_clock::now() - inicio;
    return (i < 24 || passou < std::chrono::seconds(20)) && passou < std::chrono::seconds(120);
  };
  for (int i = 0; continuar(i); ++i) {
    SCOPED_TRACE("round " + std::to_string(i));
    long long minimo[std::size(kTotais)];  // no total may end below this
    for (size_t k = 0; k < std::size(kTotais); ++k) minimo[k] = Total(antes, kTotais[k]);
    const std::string exportado = (pasta_ / "export.json").string();
    fs::remove(exportado);
    switch (i % 4) {
      case 0: {  // a run killed at any moment, or soon after one of its end-of-run saves
        pid_t p = Iniciar(Corrida(i));
        if (i % 8 == 0) {
          std::this_thread::sleep_for(ms(100, 1500));
        } else {
          // Watch the file (as another reader may) until a run's totals reach it.
          const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(15);
          while (DistanciaNoArquivo() <= Total(antes, "dt") && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
          std::this_thread::sleep_for(ms(0, 300));
        }
        ::kill(p, SIGKILL);
        Esperar(p);
        ++mortos;
        break;
      }
      case 1: {  // an import killed while it merges and saves; when it finished, it must hold
        const std::string arq = Registro(antes, 1000 + i, i);
        pid_t p = Iniciar({"--data-dir", Dados(), "--import-profile", arq});
        // Every other import is left to finish, so a slow machine still checks finished ones.
        if ((i / 4) % 2 == 0) {
          std::this_thread::sleep_for(ms(0, 60));
          ::kill(p, SIGKILL);
        }
        if (Esperar(p) == 0) {
          ++importacoesFeitas;
          for (size_t k = 0; k < std::size(kTotais); ++k) minimo[k] = Total(antes, kTotais[k]) + 1000 + i;
        } else {
          ++mortos;
        }
        break;
      }
      case 2: {  // an import while a run plays on the same profile, then the run killed
        pid_t jogo = Iniciar(Corrida(i));
        std::this_thread::sleep_for(ms(150, 400));
        const std::string arq = Registro(antes, 5000 + i, i);
        pid_t p = Iniciar({"--data-dir", Dados(), "--import-profile", arq});
        const int rc = Esperar(p);
        if (rc == 0) {
          for (size_t k = 0; k < std::size(kTotais); ++k) minimo[k] = Total(antes, kTotais[k]) + 5000 + i;
          ++importacoesFeitas;
        } else {
          ++recusadas;  // the profile was in use: refused, nothing changed
        }
        std::this_thread::sleep_for(ms(50, 600));
        ::kill(jogo, SIGKILL);
        Esperar(jogo);
        ++mortos;
        break;
      }
      case 3: {  // export and print killed at random: the export is whole or absent
        pid_t p = Iniciar({"--data-dir", Dados(), "--export-profile", exportado});
        pid_t q = Iniciar({"--data-dir", Dados(), "--print-profile"});
        std::this_thread::sleep_for(ms(0, 40));
        ::kill(p, SIGKILL);
        ::kill(q, SIGKILL);
        Esperar(p);
        Esperar(q);
        if (fs::exists(exportado)) {
          std::ifstream in(exportado);
          std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
          EXPECT_TRUE(Json::accept(texto)) << "a half-written export";
        }
        ++mortos;
        break;
      }
    }
    Json depois = Ler();
    for (size_t k = 0; k < std::size(kTotais); ++k)
      ASSERT_GE(Total(depois, kTotais[k]), minimo[k]) << kTotais[k] << " went down or a finished save was lost";
    if (Total(depois, "dt") > Total(antes, "dt") && i % 4 == 0) ++corridasComSave;
    antes = depois;
  }
  // The rounds did what they are for: runs that saved before being killed, imports that
  // finished, and imports refused while a run held the profile.
  EXPECT_GE(mortos, 18);
  EXPECT_GT(corridasComSave, 0);
  EXPECT_GT(importacoesFeitas, 0);
  EXPECT_GT(recusadas, 0);
}
