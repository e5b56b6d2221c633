#pragma once
// Device facts of the build: the distribution platform, gamepad and touchscreen.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace game {

enum class TipoAndroid : int { GOOGLE_PLAY = 0, SAMSUNG_APPS = 1, OUYA = 2, NAO_ANDROID = 3 };

class GameInfo : public eng::Behaviour {
 public:
  // Scene settings.
  TipoAndroid _tipoAndroid = TipoAndroid::NAO_ANDROID;
  eng::Ref<eng::GameObject> screenHelper;

  void Awake() override;

  static TipoAndroid GetTipoAndroid() { return tipoAndroid; }
  // The console build always; elsewhere while a game controller is connected.
  static bool UtilizandoGamepad() { return utilizandoGamepad || eng::Input::gamepadCount() > 0; }
  static bool TemTouchscreen() { return temTouchscreen; }
  static bool EmBeta() { return beta; }

  static inline TipoAndroid tipoAndroid = TipoAndroid::NAO_ANDROID;
  static inline bool utilizandoGamepad = false;
  static inline bool temTouchscreen = true;
  static inline bool beta = false;
};

}  // namespace game
