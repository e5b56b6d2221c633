// A process killed at every write it makes to the store, a run's end-of-run saves and an
// import's merge alike: the store always opens, no career total ever goes down, a save that
// landed before the kill is kept, and a process that finished keeps all it saved. The kill is
// the store's own fault hook (ZAN_KILL_AT_WRITE), so every point is reached by count.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/PlayerPrefs.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr const char* kTotais[] = {"pt", "dt", "mt", "et", "lt"};
// Processes killed at once: each has its own copy of the profile.
constexpr int kLote = 8;

// The game with ARGS, set to kill itself at its Nth store write (0: never).
pid_t Iniciar(const std::vector<std::string>& args, int matarNaEscrita) {
  std::vector<char*> argv;
  std::string exe = ZAN_EXE;
  argv.push_back(exe.data());
  std::vector<std::string> copia = args;
  for (std::string& a : copia) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> ambiente;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("ZAN_KILL_AT_WRITE=", 0) != 0) ambiente.emplace_back(*e);
  if (matarNaEscrita > 0) ambiente.push_back("ZAN_KILL_AT_WRITE=" + std::to_string(matarNaEscrita));
  std::vector<char*> envp;
  for (std::string& e : ambiente) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, exe.c_str(), &fa, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&fa);
  return pid;
}

// The exit code, or minus the signal that ended the process.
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
    fs::create_directories(pasta_ / "base");
    // Input that starts a run again each time one ends, so runs end and save again and again.
    std::ofstream s(pasta_ / "teclas.txt");
    for (int t = 1; t < 400; ++t) s << t << " key Space\n";
    eng::Log::SetEcho(false);
  }
  void TearDown() override {
    eng::PlayerPrefs::Close();
    fs::remove_all(pasta_);
  }

  // The stored record in DIR, read as the game reads it; the store must open sound.
  Json Ler(const fs::path& dir) {
    eng::Log::Clear();
    EXPECT_EQ(eng::PlayerPrefs::Open(dir), eng::PlayerPrefs::OpenResult::Persistent) << eng::PlayerPrefs::LastError();
    EXPECT_EQ(eng::Log::ErrorCount(), 0u) << "the store opened with damage";
    Json j = Json::parse(eng::PlayerPrefs::GetString("pij", "{}"), nullptr, false);
    eng::PlayerPrefs::Close();
    for (auto& e : fs::directory_iterator(dir))
      EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos) << e.path();
    return j.is_discarded() ? Json::object() : j;
  }
  static long long Total(const Json& j, const char* k) {
    return j.contains("pi") && j["pi"].contains(k) && j["pi"][k].is_number() ? j["pi"][k].get<long long>() : 0;
  }
  // A record whose totals lie `mais` above those of `base`, to import.
  std::string Registro(const Json& base, long long mais, const std::string& nome) const {
    Json pi = Json::object();
    for (const char* k : kTotais) pi[k] = Total(base, k) + mais;
    pi["m"] = Total(base, "m") + mais;
    std::string arq = (pasta_ / (nome + ".json")).string();
    std::ofstream(arq) << Json{{"pi", pi}}.dump();
    return arq;
  }
  // A fresh copy of the base profile for the process killed at write N.
  fs::path Copia(const std::string& tipo, int n) const {
    fs::path d = pasta_ / (tipo + std::to_string(n));
    fs::create_directories(d);
    fs::copy_file(pasta_ / "base" / "prefs.sqlite", d / "prefs.sqlite");
    return d;
  }

  struct Morte {
    int escrita = 0;
    int codigo = 0;
    Json registro;
  };
  // Kills a process started by ARGS(dir) at its first, second, ... store write, each on its
  // own copy of the base profile, until one finishes without reaching its write.
  std::vector<Morte> MatarEmCadaEscrita(const std::string& tipo,
                                        const std::function<std::vector<std::string>(const fs::path&)>& args) {
    std::vector<Morte> mortes;
    for (int primeira = 1; primeira < 400; primeira += kLote) {
      std::vector<std::pair<pid_t, fs::path>> lote;
      for (int n = primeira; n < primeira + kLote; ++n) {
        fs::path d = Copia(tipo, n);
        lote.emplace_back(Iniciar(args(d), n), d);
      }
      bool terminou = false;
      for (int i = 0; i < kLote; ++i) {
        const int rc = Esperar(lote[i].first);
        if (terminou) continue;
        mortes.push_back({primeira + i, rc, Ler(lote[i].second)});
        terminou = rc != -SIGKILL;
      }
      if (terminou) break;
    }
    return mortes;
  }

  fs::path pasta_;
};

}  // namespace

TEST_F(PerfilSobKill, AKillAtAnyStoreWriteOfARunOrAnImportNeverLosesOrLowersAnything) {
  // A profile with something in it, so a store that lost its record would show.
  const std::string inicial = Registro(Json::object(), 500, "inicial");
  ASSERT_EQ(Esperar(Iniciar({"--data-dir", (pasta_ / "base").string(), "--import-profile", inicial}, 0)), 0);
  const Json base = Ler(pasta_ / "base");
  ASSERT_EQ(Total(base, "dt"), 500);

  {
    SCOPED_TRACE("runs");
    const auto mortes = MatarEmCadaEscrita("corrida", [&](const fs::path& d) {
      return std::vector<std::string>{
          "--headless", "--start-run", "--fixed-dt", "0.0166667", "--seconds",
          "80",         "--seed",      "7",          "--script",  (pasta_ / "teclas.txt").string(),
          "--data-dir", d.string()};
    });
    ASSERT_FALSE(mortes.empty());
    const Json* antes = &base;
    int comSave = 0;
    for (const Morte& m : mortes) {
      SCOPED_TRACE("killed at write " + std::to_string(m.escrita));
      // The same run each time: killed later, it has saved at least as much.
      for (const char* k : kTotais)
        ASSERT_GE(Total(m.registro, k), Total(*antes, k)) << k << " went down or a save that landed was lost";
      if (m.codigo == -SIGKILL && Total(m.registro, "dt") > Total(base, "dt")) ++comSave;
      antes = &m.registro;
    }
    EXPECT_EQ(mortes.back().codigo, 0) << "the run ends by itself once it is not killed";
    EXPECT_GE(mortes.size(), 6u) << "the runs wrote to the store several times";
    EXPECT_GT(comSave, 0) << "some runs had saved before they were killed";
    EXPECT_GT(Total(mortes.back().registro, "dt"), Total(base, "dt")) << "the finished run kept its distance";
  }
  {
    SCOPED_TRACE("imports");
    const std::string arq = Registro(base, 1000, "import");
    const auto mortes = MatarEmCadaEscrita("import", [&](const fs::path& d) {
      return std::vector<std::string>{"--data-dir", d.string(), "--import-profile", arq};
    });
    ASSERT_FALSE(mortes.empty());
    for (const Morte& m : mortes) {
      SCOPED_TRACE("killed at write " + std::to_string(m.escrita));
      // Whole or not at all: every total is the old one, or every one the imported one.
      const long long mais = Total(m.registro, "dt") - Total(base, "dt");
      EXPECT_TRUE(mais == 0 || mais == 1000) << mais;
      for (const char* k : kTotais) EXPECT_EQ(Total(m.registro, k), Total(base, k) + mais) << k;
    }
    EXPECT_GE(mortes.size(), 2u) << "the import was killed before it committed";
    EXPECT_EQ(mortes.front().codigo, -SIGKILL);
    EXPECT_EQ(Total(mortes.front().registro, "dt"), Total(base, "dt")) << "killed at its first write, nothing landed";
    EXPECT_EQ(mortes.back().codigo, 0);
    EXPECT_EQ(Total(mortes.back().registro, "dt"), Total(base, "dt") + 1000) << "a finished import holds";
  }
}
