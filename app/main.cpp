// The zandorinho executable: parses the command line, opens the preference store, picks a
// window or headless backend, loads the first scene and runs the frame loop.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <thread>

#include "app/CommandLine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/FrameLoop.h"
#include "engine/backend/GlDriverPreload.h"
#include "engine/backend/Report.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/services/Application.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/StartupTimer.h"
#include "game/GameBoot.h"
#include "game/online/ServicoOnline.h"
#include "game/progression/Opcoes.h"
#include "game/progression/PlayerInfo.h"
#include "game/progression/ProfileCommands.h"
#include "game/replay/CorridaDiaria.h"
#include "game/replay/RelatorioDeReplay.h"
#include "game/replay/ReplayPlayer.h"
#include "game/replay/ReplayRecorder.h"
#include "game/replay/ReplayStore.h"

namespace {
// The window's last full-screen state, in the preference store (F11 or --fullscreen).
constexpr const char* kFullScreenKey = "telaCheia";

bool ParseResolution(const std::string& s, int& w, int& h) {
  int a = 0, b = 0, usados = 0;
  char x = 0;
  // %n counts what was read: anything after the height ("640x480junk") is not a size.
  if (std::sscanf(s.c_str(), "%d%c%d%n", &a, &x, &b, &usados) != 3 || usados != static_cast<int>(s.size()) ||
      (x != 'x' && x != 'X') || a < 64 || b < 64 || a > 8192 || b > 8192)
    return false;
  w = a;
  h = b;
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Zandorinho: a 3D endless runner. Run along three lanes, dodge, collect, ride."};
  bool headless = false;
  long frames = -1;
  double seconds = -1.0;
  double fixedDt = 0.0;
  long long seed = -1;
  std::string dataDir, scriptPath, sceneName, reportPath, resolution, screenshot;
  bool noVsync = false;
  std::string platformName;
  game::GameOptions gopts;
  app.add_flag("--headless", headless, "Run without a window, GL or sound device");
  bool fullscreen = false;
  app.add_flag("--fullscreen", fullscreen, "Start in full screen (F11 switches; the choice is remembered)");
  // Values are checked by CommandLine::Check once everything is parsed.
  app.add_option("--frames", frames, "Stop after N frames");
  app.add_option("--seconds", seconds, "Stop after S seconds of the game clock (unscaled: a paused game still stops)");
  app.add_option("--fixed-dt", fixedDt, "Every frame lasts exactly DT seconds (deterministic)");
  app.add_option("--seed", seed, "Seed of the random generator (reproducible runs)");
  app.add_option("--data-dir", dataDir, "Folder for the preference store (the profile)");
  app.add_option("--script", scriptPath, "Timed input script (see README)");
  app.add_option("--scene", sceneName, "Scene to open instead of the first one");
  app.add_option("--report", reportPath, "Write a JSON report of the session to FILE");
  app.add_option("--resolution", resolution, "Window size WxH (default 540x960, made smaller to fit a small display)");
  app.add_option("--screenshot", screenshot, "Write a PNG of the last frame to FILE (window mode)");
  app.add_flag("--no-vsync", noVsync,
               "Do not wait for the display's refresh nor the game's frame-rate cap (measuring)");
  app.add_option("--platform", platformName, "Behave as on android, iphone or desktop (the platform's branches)")
      ->check(CLI::IsMember({"android", "iphone", "desktop"}));
  app.add_flag("--autoplay", gopts.autoplay, "A bot plays the run through the input path");
  app.add_flag("--start-run", gopts.startRun, "Start a run at once, as after play again");
  app.add_flag("--beta", gopts.beta, "Beta build: the wardrobe lists the exclusive outfit");
  app.add_option("--open-menu", gopts.abrirMenu, "Open a submenu at start: MenuTransportes or MenuVisual")
      ->check(CLI::IsMember({"MenuTransportes", "MenuVisual"}));
  std::string startScenery;
  app.add_option("--start-scenery", startScenery, "Stage the track begins in: village, desert or cave")
      ->check(CLI::IsMember({"village", "desert", "cave"}));
  app.add_flag("--show-fps", gopts.showFps, "Show the frame rate in the lower right corner");
  app.add_flag("--adjust-screen", gopts.adjustScreen, "Open the screen-size adjustment on the splash screen");
  bool printProfile = false;
  std::string exportProfile, importProfile;
  auto* optPrint =
      app.add_flag("--print-profile", printProfile, "Print the save record (JSON) on standard output and exit");
  auto* optExport = app.add_option("--export-profile", exportProfile, "Write the save record to FILE and exit");
  auto* optImport = app.add_option("--import-profile", importProfile,
                                   "Merge the save record in FILE into the profile, save and exit");
  std::string serverUrl, signInName;
  app.add_option("--server", serverUrl, "Address of the online service, e.g. http://127.0.0.1:8080");
  app.add_option("--sign-in", signInName,
                 "Sign in to the online service at start with this display name (the account is made on first use)")
      ->needs("--server");
  std::string linkCode;
  bool newLinkCode = false;
  app.add_option("--link", linkCode, "Link this device to the account that showed CODE (its profile comes along)")
      ->needs("--server");
  app.add_flag("--new-link-code", newLinkCode, "Ask for a code that links a second device (report: online.link_code)")
      ->needs("--server");
  std::string replayPath, dateText;
  std::vector<std::string> exportReplay;
  bool daily = false;
  auto* optReplay = app.add_option("--replay", replayPath,
                                   "Play a replay (.zrun): watch it in a window, or check it with --headless");
  auto* optExportReplay =
      app.add_option("--export-replay", exportReplay, "Write kept run N (1: the most recent) to FILE and exit")
          ->expected(2)
          ->type_name("N FILE");
  app.add_flag("--daily", daily, "Start the day's run, as its menu entry does");
  app.add_option("--date", dateText, "The UTC date the game believes it is, YYYY-MM-DD");
  optReplay->excludes(optExportReplay);
  optPrint->excludes(optExport)->excludes(optImport);
  optExport->excludes(optImport);
  app.set_version_flag("--version",
                       std::string("zandorinho ") + ZAN_VERSION +
                           "\nCopyright (C) 2026-2027 The Zandorinho developers\n"
                           "Licence: MIT for the code, CC-BY-4.0 for the game's content.\n"
                           "This is free software: you are free to change and redistribute it.\n"
                           "There is NO WARRANTY, to the extent permitted by law.",
                       "Print the version and licence, and exit");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "zandorinho: " << e.what() << "\nTry --help for the list of options.\n";
    return 2;
  }
  if (std::string why = CommandLine::Check(app); !why.empty()) {
    std::cerr << "zandorinho: " << why << "\n";
    return 2;
  }

  if (!serverUrl.empty() && serverUrl.rfind("http://", 0) != 0 && serverUrl.rfind("https://", 0) != 0) {
    std::cerr << "zandorinho: --server must be an address starting with http:// or https://, not \"" << serverUrl
              << "\"\n";
    return 2;
  }
  if (!dateText.empty() && !game::CorridaDiaria::UsarData(dateText)) {
    std::cerr << "zandorinho: --date must be a calendar date written YYYY-MM-DD, not \"" << dateText << "\"\n";
    return 2;
  }
  int exportN = 0;
  if (!exportReplay.empty()) {
    char* end = nullptr;
    const long n = std::strtol(exportReplay[0].c_str(), &end, 10);
    if (exportReplay[0].empty() || *end != '\0' || n < 1 || n > 1000000) {
      std::cerr << "zandorinho: --export-replay takes the run's number from 1 (the most recent), not \""
                << exportReplay[0] << "\"\n";
      return 2;
    }
    exportN = static_cast<int>(n);
  }
  // A replay that cannot be played is refused before anything starts, with the cause.
  game::Replay replay;
  if (!replayPath.empty()) {
    std::string why;
    if (!game::ReplayStore::Ler(replayPath, replay, why)) {
      std::cerr << "zandorinho: cannot play " << replayPath << ": " << why << "\n";
      return 2;
    }
  }

  eng::WindowConfig wcfg;
  if (!replayPath.empty()) {
    wcfg.width = replay.larguraTela;
    wcfg.height = replay.alturaTela;
  }
  if (!resolution.empty() && !ParseResolution(resolution, wcfg.width, wcfg.height)) {
    std::cerr << "zandorinho: --resolution must look like 540x960\n";
    return 2;
  }
  // The default size shrinks to fit a small desktop; a size asked for is kept as asked.
  wcfg.fitToDisplay = resolution.empty();
  wcfg.vsync = !noVsync;
  if (platformName == "android") eng::Application::SetPlatformOverride(eng::RuntimePlatform::Android);
  if (platformName == "iphone") eng::Application::SetPlatformOverride(eng::RuntimePlatform::IPhonePlayer);
  if (platformName == "desktop") eng::Application::SetPlatformOverride(eng::RuntimePlatform::LinuxPlayer);
  gopts.cenarioInicial = startScenery == "cave"     ? game::TipoCenario::CAVERNA
                         : startScenery == "desert" ? game::TipoCenario::DESERTO
                                                    : game::TipoCenario::VILAREJO;

  eng::ScriptedInput script;
  if (!scriptPath.empty()) {
    std::string err;
    if (!script.LoadFile(scriptPath, err)) {
      std::cerr << "zandorinho: " << err << "\n";
      return 2;
    }
  }

  const bool profileCommand = printProfile || !exportProfile.empty() || !importProfile.empty() || !exportReplay.empty();
  // The GL driver loads on a helper thread while this one reads the profile and opens the window.
  if (!headless && !profileCommand) eng::StartWindowSystem();
  struct PreloadDone {
    ~PreloadDone() { eng::GlDriverPreload::Finish(); }
  } preloadDone;  // on every way out of main

  eng::Random::InitState(seed >= 0 ? static_cast<uint64_t>(seed) : static_cast<uint64_t>(std::time(nullptr)));
  // Another process owning this profile would overwrite it, or have it overwritten. A replay
  // is played on the profile it carries and never touches the player's.
  bool nothingSaved = false;
  if (!replayPath.empty()) {
    eng::PlayerPrefs::OpenInMemory("a replay is being played", /*quiet=*/true);
  } else {
    eng::StartupTimer::Phase phase("preferences");
    const std::filesystem::path dir = dataDir.empty() ? eng::DefaultDataDir() : std::filesystem::path(dataDir);
    std::error_code ec;
    if (printProfile && !std::filesystem::exists(dir / "prefs.sqlite", ec)) {
      // Nothing saved yet: the new profile is printed, and no folder or store is made for it.
      eng::PlayerPrefs::OpenInMemory("--print-profile reads only", /*quiet=*/true);
      nothingSaved = true;
    } else if (eng::PlayerPrefs::Open(dir) == eng::PlayerPrefs::OpenResult::InUse) {
      std::cerr << "zandorinho: " << eng::PlayerPrefs::LastError() << "\n";
      // A game started from a menu has no terminal to read: say it on screen as well.
      if (!headless && !profileCommand) eng::ShowStartupError(eng::PlayerPrefs::LastError());
      return 1;
    }
  }

  // Profile commands need no window, sound or frame loop.
  if (profileCommand) {
    game::RegisterGame();
    if (!exportReplay.empty()) {
      std::string why;
      const bool ok = game::ReplayStore::Exportar(exportN, exportReplay[1], why);
      if (!ok) std::cerr << "zandorinho: cannot export run " << exportN << ": " << why << "\n";
      eng::PlayerPrefs::Close();
      return ok ? 0 : 1;
    }
    int rc = printProfile             ? game::ProfileCommands::Print(std::cout, std::cerr, nothingSaved)
             : !exportProfile.empty() ? game::ProfileCommands::Export(exportProfile, std::cerr)
                                      : game::ProfileCommands::Import(importProfile, std::cerr);
    eng::Engine::Get().Reset();
    eng::PlayerPrefs::Close();
    return rc;
  }

  // The sound device opens, and the first screen's pictures decode, on a helper thread while
  // the window and its GL driver load on this one: neither needs the other, and the first
  // frame comes sooner. Headless runs start no thread (the WebAssembly build for node has none
  // to start).
  eng::Resources::DataDir();  // settled here, before the helper reads files
  std::thread helper;
  if (!headless) eng::AudioSystem::QuietDriverLogs();  // changes the environment: before the thread
  if (!headless)
    helper = std::thread([firstSceneIsDefault = sceneName.empty()] {
      if (firstSceneIsDefault) game::PrefetchFirstScene();
      eng::AudioSystem::PrepareDevice();
    });
  // Registering needs neither the window nor the options: it runs while the GL driver loads.
  {
    eng::StartupTimer::Phase phase("game_registration");
    game::RegisterGame();
  }
  // Full screen as the player left it last time (F11), or as asked now.
  wcfg.fullscreen = fullscreen || eng::PlayerPrefs::GetInt(kFullScreenKey, 0) != 0;
  std::unique_ptr<eng::Backend> backend;
  if (!headless) backend = eng::CreateWindowBackend(wcfg);
  {
    eng::StartupTimer::Phase phase("waiting_for_sound_device");
    if (helper.joinable()) helper.join();
  }
  if (!headless && !backend) {
    // A game nobody can see is no use to a player: say why and let go of the profile.
    std::cerr << "zandorinho: cannot open a window: " << eng::WindowBackendError()
              << "\nzandorinho: is a display there (DISPLAY or WAYLAND_DISPLAY)? --headless runs without one.\n";
    eng::Engine::Get().Reset();
    eng::PlayerPrefs::Close();
    return 1;
  }
  if (!backend) backend = eng::CreateHeadlessBackend();
  if (!backend->Init()) {
    std::cerr << "zandorinho: the platform could not start\n";
    return 1;
  }
  gopts.headless = headless;
  // Without a window the screen is the size asked for, so layouts can be checked headless.
  if (headless) {
    eng::Screen::width = wcfg.width;
    eng::Screen::height = wcfg.height;
  }
  // Headless runs, and machines without a sound card, play on the silent device.
  eng::AudioSystem::Init(/*openDevice=*/!headless);
  if (daily) gopts.startRun = true;
  game::SetOptions(gopts);
  game::ReplayRecorder::Instalar(fixedDt);
  if (daily) game::CorridaDiaria::Iniciar();

  std::string first = sceneName.empty() ? game::FirstScene() : sceneName;
  if (!replayPath.empty()) {
    game::RelatorioDeReplay::SetArquivo(replayPath);
    game::ReplayPlayer::Get().Preparar(replay, !headless, game::ReplayPlayer::Origem::LINHA_DE_COMANDO);
    first = "Jogo";
  }
  bool loaded = false;
  {
    eng::StartupTimer::Phase phase(eng::StartupTimer::kSceneBuild);
    loaded = eng::Engine::Get().LoadSceneNow(first);
  }
  if (!loaded) {
    std::cerr << "zandorinho: there is no scene named \"" << first << "\"\n";
    return 2;
  }

  // Online: signed in at start when asked, or when the player left the switch on.
  game::ServicoOnline& online = game::ServicoOnline::Get();
  online.Configurar(serverUrl, false);
  eng::Report::AddSection("online",
                          [] { return nlohmann::ordered_json::parse(game::ServicoOnline::Get().RelatorioJson()); });
  if (online.Configurado()) {
    game::Opcoes& op = game::PlayerInfo::GetPlayerInfo().GetOpcoes();
    if (!signInName.empty()) op.SetSocial(true);
    if (!linkCode.empty()) op.SetSocial(true);
    if (!linkCode.empty())
      online.Vincular(linkCode);
    else if (op.GetSocial())
      online.Entrar(signInName);
    if (newLinkCode) online.PedirCodigoDeLigacao();
  }

  eng::LoopConfig cfg;
  cfg.maxFrames = frames;
  cfg.maxGameSeconds = seconds;
  cfg.fixedDt = fixedDt;
  cfg.script = scriptPath.empty() ? nullptr : &script;
  cfg.screenshotPath = screenshot;
  eng::LoopStats st = eng::FrameLoop::Run(*backend, cfg);
  // A run cut short by quitting is kept too, marked unfinished.
  game::ReplayRecorder::Get().Interromper();

  online.Encerrar();

  int rc = 0;
  if (!replayPath.empty()) {
    const auto& res = game::ReplayPlayer::Get().resultado();
    if (headless && !(res.terminou && res.verificado)) {
      std::cerr << "zandorinho: the replay " << replayPath
                << (res.terminou ? " did not end in its recorded state\n" : " was not played to its end\n");
      rc = 1;
    }
  }
  if (!reportPath.empty() && !eng::Report::Write(reportPath, st.frames, st.wallSeconds)) rc = 1;
  if (!screenshot.empty() && !st.screenshotWritten) rc = 1;
  if (!headless) eng::PlayerPrefs::SetInt(kFullScreenKey, eng::Screen::fullScreen ? 1 : 0);
  eng::Engine::Get().Reset();
  eng::AudioSystem::Shutdown();
  backend->Shutdown();
  // The run's last progress could not reach the disk: say so in the exit code too.
  const bool persistent = eng::PlayerPrefs::Persistent();
  if (!eng::PlayerPrefs::Close() && persistent) rc = 1;
  return rc;
}
