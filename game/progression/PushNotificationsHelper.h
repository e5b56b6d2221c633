#pragma once
// A gift announced by a push message. No push service is started in this build, so no gift
// becomes pending unless something sets one.
#include <string>

#include "engine/core/Component.h"

namespace game {

enum class TipoDeBrinde : int { NENHUM = 0, ESMERALDAS = 1, MOEDAS = 2, TRANSPORTE = 3 };

class PushNotificationsHelper : public eng::Behaviour {
 public:
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  // The push service would be started here.
  void Start() override {}

  static bool TemBrinde() { return temBrinde; }
  static TipoDeBrinde GetTipoDeBrinde() { return tipoDeBrinde; }
  static int GetQuantidade() { return quantidade; }
  static const std::string& GetMensagem() { return mensagem; }
  static void ResetarBrinde();
  // Registration callback of the push service: nothing is kept and nothing is logged.
  void IdsAvailable(const std::string& userID, const std::string& pushToken) {}

  static inline bool temBrinde = false;
  static inline TipoDeBrinde tipoDeBrinde = TipoDeBrinde::NENHUM;
  static inline int quantidade = 0;
  static inline std::string mensagem;
  static inline PushNotificationsHelper* instance = nullptr;
};

}  // namespace game
