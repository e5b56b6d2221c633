#pragma once
// Which button a gamepad has in focus on a screen: an index into the screen's list of button
// names, moved by the "Horizontal" and "Vertical" inputs and wrapping at both ends.
#include <string>
#include <vector>

namespace game {

class GUIGamepad {
 public:
  static inline int indiceArrayBotoes = 0;
  static inline std::string btAtivo;
  static inline std::vector<std::string> arrayBotoesDisponiveis;

  // Focus on the first button (none when the list is empty).
  static void ZerarIndice();
  static int GetIndice() { return indiceArrayBotoes; }
  static void SetIndice(int vl);
  // +1 focuses the next button, -1 the previous one, wrapping; 0 keeps the focus. With no
  // buttons there is nothing to focus and nothing changes.
  static void AlternarBotaoAtivo(int sentido);
  static const std::string& GetBotaoAtivo() { return btAtivo; }
  // A "Vertical" press moves the focus: up goes back, down goes forward.
  static void GetVerticalInput();
  // A "Horizontal" press moves it (right forward, left back), then the vertical rule.
  static void GetInputs();
};

}  // namespace game
