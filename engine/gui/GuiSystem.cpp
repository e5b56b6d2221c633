/*
 * Converts input events to GUI events, delivers them to the running components in depth order and
 * passes presses and releases that no control used on to canvas buttons; the same order, walked
 * the other way, then repaints. Each OnGUI goes through Call, which also stores the depth the
 * component left behind, so a changed depth reorders components at the next RunPasses, not in the
 * current one. The lists behind L() and the GuiState singleton are shared by all these steps.
 * Their pointers are borrowed, so a canvas must be removed before it is destroyed.
 */
#include "engine/gui/GuiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasButton.h"
#include "engine/gui/CanvasImage.h"
#include "engine/gui/CanvasText.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GuiPaint.h"
#include "engine/gui/GuiState.h"
#include "engine/gui/GuiTesting.h"
#include "engine/gui/TextRenderer.h"
#include "engine/input/Input.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Texture.h"
#include "engine/services/Application.h"

namespace eng {

namespace {
struct Entry {
  Component* c;
  int depth;
  size_t order;
};
struct Lists {
  std::vector<Entry> order;
  std::vector<std::pair<const Component*, int>> depths;  // from the previous frame
  std::vector<Canvas*> canvases;
  std::vector<Canvas*> canvasOrder;
  std::vector<UIElement*> elements;
  std::vector<CanvasButton*> buttons;
  Lists() {
    order.reserve(64);
    depths.reserve(64);
    canvases.reserve(8);
    canvasOrder.reserve(8);
    elements.reserve(64);
    buttons.reserve(8);
  }
};
Lists& L() {
  static Lists l;
  return l;
}

// Stable insertion sort: the lists are short, and std::stable_sort would allocate each frame.
template <class T, class Less>
void SortStable(std::vector<T>& v, Less less) {
  // The comparison must be strict: an equal pair has to give false, or it would swap and lose its
  // registration order.
  for (size_t i = 1; i < v.size(); ++i)
    for (size_t j = i; j > 0 && less(v[j], v[j - 1]); --j) std::swap(v[j], v[j - 1]);
}

// Checked again right before each call, not just when the order is built, because an earlier OnGUI
// in the same pass may disable or destroy a later component.
bool Runnable(Component* c) {
  return c->started() && c->enabled() && !c->destroying() && c->gameObject()->activeInHierarchy();
}

// Folds the 64-bit instance id to 32 bits, mixing high bits into the low ones before the cut; the
// last step sets bit 0, so the seed is never zero.
uint32_t SeedOf(const Component* c) {
  uint64_t v = c->GetInstanceID();
  return static_cast<uint32_t>(v ^ (v >> 29) ^ 0x5A17u) | 1u;
}

// A component without a stored depth counts as 0. That includes one coming back after a pass it
// did not run in, since RunPasses drops its entry.
int LastDepth(const Component* c) {
  for (const auto& [k, d] : L().depths)
    if (k == c) return d;
  return 0;
}

// GUI::depth and s.event are read after EndCall, here and in RunPasses, so EndCall has to leave
// both as OnGUI set them.
void Call(Component* c, const Event& e) {
  GuiState& s = GuiState::Get();
  s.BeginCall(SeedOf(c), e);
  c->OnGUI();
  s.EndCall();
  auto& ds = L().depths;
  for (auto& [k, d] : ds)
    if (k == c) {
      d = GUI::depth;
      return;
    }
  ds.emplace_back(c, GUI::depth);
}

void DrawCanvasElements(Canvas* cv, GuiDrawList& list) {
  auto& els = L().elements;
  els.clear();
  cv->gameObject()->GetComponentsInChildren<UIElement>(els, false);
  float s = cv->scaleFactor();
  GuiState& gs = GuiState::Get();
  for (UIElement* e : els) {
    if (!e->isActiveAndEnabled()) continue;
    auto* img = dynamic_cast<CanvasImage*>(e);
    auto* t = dynamic_cast<CanvasText*>(e);
    auto* bt = dynamic_cast<CanvasButton*>(e);
    if (!img && !t && !bt) continue;
    Rect r = e->ScreenRect();
    // Added after the kind check, so other elements leave no empty command. Each branch below sets
    // kind and text, and the shared fields are reset here.
    GuiDrawCommand& cmd = list.Add();
    cmd.rect = r;
    cmd.clip = {};
    cmd.style.clear();
    cmd.name.assign(e->gameObject()->name());
    cmd.alpha = e->color.a;
    cmd.controlId = 0;
    cmd.interactive = false;
    cmd.on = false;
    cmd.value = 0;
    cmd.image = nullptr;
    if (bt) {
      cmd.kind = GuiDrawKind::Button;
      cmd.text.clear();
      cmd.interactive = bt->interactable;
      cmd.on = bt->pressed();
      const std::shared_ptr<Texture>& pic = bt->pressed() && bt->pressedSprite ? bt->pressedSprite : bt->sprite;
      cmd.image = pic.get();
      // Without a pressed picture a held button darkens, so the finger sees it took the press.
      Color c = bt->pressed() && !bt->pressedSprite
                    ? Color(e->color.r * 0.75f, e->color.g * 0.75f, e->color.b * 0.75f, e->color.a)
                    : e->color;
      // A button without a picture paints nothing but keeps its command, so GuiTest can still find
      // it by object name.
      if (pic) GuiPaint::Picture(pic, r, ScaleMode::StretchToFill, c);
    } else if (img) {
      cmd.kind = GuiDrawKind::CanvasImage;
      cmd.text.clear();
      cmd.image = img->sprite.get();
      if (img->sprite)
        GuiPaint::Picture(img->sprite, r, img->preserveAspect ? ScaleMode::ScaleToFit : ScaleMode::StretchToFill,
                          e->color);
      else
        GuiPaint::Solid(r, e->color);
    } else {
      cmd.kind = GuiDrawKind::CanvasText;
      cmd.text.assign(t->text);
      TextSettings ts;
      // The text is drawn under an identity matrix with pixelScale 1, so the canvas scale has to
      // go into the size itself: fontSize 20 at scale 1.5 is laid out at 30 pixels.
      ts.fontSize = t->fontSize * s;
      ts.bold = t->fontStyle == FontStyle::Bold;
      ts.alignment = t->alignment;
      ts.wordWrap = t->wordWrap;
      ts.richText = t->richText;
      ts.pixelScale = 1;
      if (GUI::textScale > 1.0f)
        ts.fontSize = TextRenderer::GrownFontSize(t->text, ts, GUI::textScale, r.width, r.height);
      TextRenderer::DrawParams p;
      p.color = e->color;
      p.effect = t->effect;
      p.effectColor = t->effectColor;
      p.effectSize = t->effectSize * s;
      TextRenderer::Draw(t->text, ts, r, Matrix4x4::Identity(), gs.clip(), p);
    }
  }
}
// Retained buttons lie under the immediate-mode layer: they see a press only when no OnGUI
// control took it, topmost canvas first.
void OfferToCanvasButtons(const Event& e) {
  Lists& l = L();
  for (size_t k = l.canvases.size(); k-- > 0;) {
    Canvas* cv = l.canvases[k];
    if (!cv->isActiveAndEnabled()) continue;
    auto& bts = l.buttons;
    bts.clear();
    cv->gameObject()->GetComponentsInChildren<CanvasButton>(bts, false);
    for (size_t i = bts.size(); i-- > 0;) {
      CanvasButton* b = bts[i];
      bool taken = e.type == EventType::MouseDown ? b->PointerDown(e.screenPosition) : b->PointerUp(e.screenPosition);
      // A click may have loaded a scene or destroyed the canvas: stop walking stale lists.
      if (taken) return;
    }
  }
}
}  // namespace

GuiSystem& GuiSystem::Get() {
  static GuiSystem s;
  return s;
}

// Get() creates the object but does not register it. The flag keeps a second call from adding the
// system to the engine twice.
GuiSystem& GuiSystem::Install() {
  GuiSystem& s = Get();
  static bool done = false;
  if (!done) {
    done = true;
    Engine::Get().AddSystem(&s);
    GuiTest::InstallScriptLocator();
  }
  return s;
}

void GuiSystem::GUI() { RunPasses(); }

// Depths are keyed by component address, which a component of the next scene could reuse, so the
// entries must not outlive the scene.
void GuiSystem::SceneUnloading() {
  GUIUtility::hotControl = 0;
  GUIUtility::keyboardControl = 0;
  L().depths.clear();
}

void GuiSystem::AddCanvas(Canvas* c) {
  auto& v = L().canvases;
  if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
}

void GuiSystem::RemoveCanvas(Canvas* c) { std::erase(L().canvases, c); }

// The passes, bottom-most component first when drawing and top-most first for input:
// lower GUI::depth is on top; at equal depth the later-registered component is.
void GuiSystem::RunPasses() {
  Lists& l = L();
  GuiState& s = GuiState::Get();
  l.order.clear();
  const auto& comps = Engine::Get().GuiComponents();
  for (size_t i = 0; i < comps.size(); ++i)
    if (Runnable(comps[i])) l.order.push_back({comps[i], LastDepth(comps[i]), i});
  // Greatest depth first, which is bottom to top. Components A, B, C with depths 0, 5, 0 sort to
  // B, A, C: the repaint walks them that way, while input goes C, A, B.
  SortStable(l.order, [](const Entry& a, const Entry& b) { return a.depth > b.depth; });
  std::erase_if(l.depths, [&](const auto& p) {
    return std::none_of(l.order.begin(), l.order.end(), [&](const Entry& e) { return e.c == p.first; });
  });

  float screenH = static_cast<float>(Screen::height);
  for (const InputEvent& in : Input::FrameEvents()) {
    Event e;
    bool pointer = in.type == InputEvent::PointerDown || in.type == InputEvent::PointerMove ||
                   in.type == InputEvent::PointerUp || in.type == InputEvent::PointerCancel;
    if (pointer) {
      if (in.pointerId != 0) continue;  // the GUI follows the first touch
      // Input counts y from the bottom and the GUI from the top: on a screen 720 high, y 700
      // becomes 20.
      Vector2 p{in.position.x, screenH - in.position.y};
      e.screenDelta = s.pointerKnown ? p - s.pointerScreen : Vector2{};
      s.pointerScreen = p;
      s.pointerKnown = true;
      e.screenPosition = p;
      switch (in.type) {
        case InputEvent::PointerDown:
          e.type = EventType::MouseDown;
          // A new touch may land far from the last one, and that jump is not movement.
          e.screenDelta = {};
          s.pointerHeld = true;
          break;
        case InputEvent::PointerMove:
          e.type = s.pointerHeld ? EventType::MouseDrag : EventType::MouseMove;
          break;
        default:
          e.type = EventType::MouseUp;
          break;
      }
    } else if (in.type == InputEvent::KeyDown || in.type == InputEvent::KeyUp) {
      e.type = in.type == InputEvent::KeyDown ? EventType::KeyDown : EventType::KeyUp;
      e.keyCode = in.key;
      e.screenPosition = s.pointerScreen;
    } else if (in.type == InputEvent::Scroll) {
      // The wheel scrolls whatever is under the pointer (the screen centre before any).
      e.type = EventType::ScrollWheel;
      if (!s.pointerKnown) {
        s.pointerScreen = {Screen::width * 0.5f, screenH * 0.5f};
        s.pointerKnown = true;
      }
      e.screenPosition = s.pointerScreen;
      e.screenDelta = {-in.scroll.x, -in.scroll.y};
    } else {
      continue;
    }
    e.pointerId = in.pointerId;
    bool used = false;
    for (size_t k = l.order.size(); k-- > 0;) {
      Component* c = l.order[k].c;
      if (!Runnable(c)) continue;
      Event ce = e;
      // Components further down still get their call, but see the event as already used.
      if (used) ce.type = EventType::Used;
      Call(c, ce);
      if (s.event.type == EventType::Used) used = true;
    }
    if (!used && (e.type == EventType::MouseDown || e.type == EventType::MouseUp)) {
      OfferToCanvasButtons(e);
    } else if (e.type == EventType::MouseUp) {
      // Released over an immediate-mode control: a held canvas button lets go without acting.
      Event away = e;
      away.screenPosition = {-1e9f, -1e9f};
      OfferToCanvasButtons(away);
    }
    // Reset after the calls above, so controls can still read hotControl and pointerHeld while
    // they handle the release.
    if (e.type == EventType::MouseUp) {
      // Nothing holds the pointer after a release, whatever was drawn.
      GUIUtility::hotControl = 0;
      s.scrollCandidate = 0;
      s.pointerHeld = false;
    }
  }

  // Repaint.
  drawList_.Clear();
  // When rendering is skipped the canvases are left out, yet the OnGUI repaint below still runs
  // with the draw list attached.
  s.paint = !Engine::Get().renderSkipped();
  s.repaint = true;
  s.drawList = &drawList_;
  s.frames.resize(1);
  s.frames[0] = GuiFrame{};
  GUI::matrix = Matrix4x4::Identity();
  GUI::color = Color::white();
  l.canvasOrder.assign(l.canvases.begin(), l.canvases.end());
  SortStable(l.canvasOrder, [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (Canvas* cv : l.canvasOrder)
    if (s.paint && cv->isActiveAndEnabled()) DrawCanvasElements(cv, drawList_);
  Event rep;
  rep.type = EventType::Repaint;
  rep.screenPosition = s.pointerScreen;
  for (const Entry& en : l.order)
    if (Runnable(en.c)) Call(en.c, rep);
  // Put back before returning, because the input passes of the next frame run on this same
  // GuiState and must not look like a repaint.
  s.repaint = false;
  s.paint = true;
  s.drawList = nullptr;
  TextRenderer::EndFrame();
}

}  // namespace eng
