#pragma once
// Who takes the boards' values and the achievements the service sends: the open main menu. The
// menu sits above the service, so it says how to find it; with none the profile takes them.
#include <string_view>

namespace game {

class ReceptorOnline {
 public:
  virtual void RecebeuLeaderboard(std::string_view placarID, int score) = 0;
  virtual void RecebeuAchievements(std::string_view msg) = 0;

  using Busca = ReceptorOnline* (*)();
  static void DefinirBusca(Busca b) { busca_ = b; }
  static ReceptorOnline* Atual() { return busca_ ? busca_() : nullptr; }

 protected:
  ~ReceptorOnline() = default;

 private:
  static inline Busca busca_ = nullptr;
};

}  // namespace game
