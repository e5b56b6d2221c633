#pragma once
// A surface of its own for the 2-D layer, laid over the window by the platform (a web page's
// second canvas). The window's frame then holds only the scene, at the scaled size, and the
// platform's compositor stretches it to the screen: no full-screen pass is drawn in GL, and
// the GUI keeps every pixel of the screen. The surface covers only the part of the screen
// the GUI draws on, and is left alone while the GUI stays the same, because the compositor's
// work grows with the pixels it is given to redraw.
namespace eng {

class GuiLayer {
 public:
  virtual ~GuiLayer() = default;
  // The window's frame is made this size (the scene's scaled size) before the scene draws.
  virtual void SetSceneSize(int width, int height) = 0;
  // Makes the layer's GL context current, its frame w×h covering the screen's pixels from
  // (x, y) (top-left origin) of a screen screenW×screenH. End() goes back to the window's
  // context; the two keep their own objects.
  virtual void Begin(int x, int y, int w, int h, int screenW, int screenH) = 0;
  virtual void End() = 0;
  // Nothing of the GUI on screen: the surface is hidden.
  virtual void Hide() = 0;
};

}  // namespace eng
