#pragma once
// The scenes outside the run and what they need registered: the splash the game opens on and
// the between-runs scene "Anuncios" with the loading screen; the score screen and pause menu
// classes by name; the report's list of scene loads.
namespace game {

class CenasDaFrente {
 public:
  static constexpr const char* kSplash = "Splash";
  // The picture the first screen shows (decoded ahead while the window opens).
  static constexpr const char* kLogo = "GUI/logo";
  static constexpr const char* kAnuncios = "Anuncios";
  static void Registrar();
  static void ConstruirSplash();
  static void ConstruirAnuncios();
};

}  // namespace game
