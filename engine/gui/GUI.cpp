/*
 * Runs each control against the shared GuiState: the call takes its id, then answers the current
 * event or, in the repaint pass, draws itself and records a draw command. A press stores the
 * control's id in GUIUtility::hotControl and the release compares against it, so a control must
 * get the same id from one pass to the next. Groups and scroll views push a frame (clip and
 * origin) and an id seed, and what follows is placed, clipped and hit-tested against them until
 * the matching End call. Begin and End calls, and PushID and PopID, must therefore nest properly.
 */
#include "engine/gui/GUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/gui/GuiPaint.h"
#include "engine/gui/GuiState.h"
#include "engine/gui/GuiSystem.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {
GuiState& S() { return GuiState::Get(); }

// The kind of control, handed to NextControlId together with its rectangle. Push also uses kScroll
// + 1 for the contents of a scroll view, so a new kind must not take that value.
enum Hint : uint32_t {
  kButton = 0xB7,
  kRepeat = 0x3E9,
  kToggle = 0x70C,
  kSlider = 0x511,
  kScroll = 0x5C4,
  kGroup = 0x6E0
};

// Linking the GUI registers its system, so every program with OnGUI code gets the passes.
const bool kInstalled = (GuiSystem::Install(), true);

// `r` is in the coordinates of the innermost group. The clip test matters in scroll views: a
// button scrolled out of sight still has a rectangle that can contain the pointer, and must not
// take the press. GUI::enabled is left to the callers, because hover drawing uses this test too.
bool Hit(const Rect& r) {
  const GuiState& s = S();
  return s.pointerKnown && r.Contains(s.MouseLocal()) && s.PointerInClip();
}

bool SubmitKey(KeyCode k) { return k == KeyCode::Return || k == KeyCode::Space || k == KeyCode::JoystickA; }

// FNV-1a over the bytes, relying on unsigned wrap-around. The cast to unsigned char stops bytes
// above 0x7F from being sign-extended, which would make the hash depend on the platform's char
// type.
uint32_t HashText(std::string_view t) {
  uint32_t h = 2166136261u;
  for (char c : t) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

// Opens a frame for a group or scroll view whose rectangle `r` is in the parent's coordinates.
// With a parent origin of (100, 50), `r` at (20, 10) and a scroll of (0, 30), the new origin is
// (120, 30), so content at y = 30 lands on screen row 60, the top edge of the view.
void Push(const Rect& r, bool scroll, Vector2 scrollPos, const Rect& viewRect, int scrollId) {
  GuiState& s = S();
  GuiFrame f;
  // Refers into s.frames, so it must not be used after the push_back below, which may move the
  // elements.
  const GuiFrame& parent = s.frames.back();
  Rect scr = GuiRectToScreen(r);
  // Intersecting with the parent's clip keeps a nested group from showing or taking input outside
  // the group around it.
  f.clip = parent.clipped ? Rect::Intersect(parent.clip, scr) : scr;
  f.clipped = true;
  f.origin = parent.origin + r.position() - scrollPos;
  f.scrollView = scroll;
  f.scrollId = scrollId;
  f.scrollPosition = r;
  f.viewRect = viewRect;
  f.scroll = scrollPos;
  s.frames.push_back(f);
  // The container's own id becomes the seed on the id stack; Pop takes it off together with the
  // frame.
  s.ids.push_back(static_cast<uint32_t>(s.NextControlId(scroll ? kScroll + 1 : kGroup, r)));
  s.RefreshMouse();
}

// Closes the innermost frame if it is of the expected kind. The root frame is never removed, and
// on a mismatch both stacks stay as they were, so a stray EndGroup cannot close an open scroll
// view.
bool Pop(bool scroll) {
  GuiState& s = S();
  if (s.frames.size() <= 1 || s.frames.back().scrollView != scroll) {
    Log::Warning(scroll ? "EndScrollView without its BeginScrollView" : "EndGroup without its BeginGroup");
    return false;
  }
  s.frames.pop_back();
  if (s.ids.size() > 1) s.ids.pop_back();
  // The origin is the parent's again, so the mouse position has to follow before the next control
  // tests it.
  s.RefreshMouse();
  return true;
}

// The press rules of buttons and toggles, for every event but the repaint: a press taken over
// the control and released over it, Submit on the focused control, or (repeating) the press.
bool Pressed(int id, const Rect& r, Event& e, bool repeat) {
  int& hot = GUIUtility::hotControl;
  switch (e.type) {
    case EventType::MouseDown:
      if (GUI::enabled && Hit(r)) {
        hot = id;
        e.Use();
        // A repeat button answers on the press itself; a plain button or toggle waits for the
        // release.
        if (repeat) return true;
      }
      break;
    case EventType::MouseDrag:
      if (hot == id) e.Use();
      break;
    case EventType::MouseUp:
      if (hot == id) {
        // Let go of the pointer before testing where it is: a release off the control cancels the
        // press, but must still free the pointer for others.
        hot = 0;
        e.Use();
        if (!repeat && Hit(r)) {
          GUI::changed = true;
          return true;
        }
      }
      break;
    case EventType::KeyDown:
      if (!repeat && GUI::enabled && id == GUIUtility::keyboardControl && SubmitKey(e.keyCode)) {
        e.Use();
        return true;
      }
      break;
    default:
      break;
  }
  return false;
}

// Shared by Button and RepeatButton: the press/release rules and the drawing.
bool DoButton(const Rect& r, std::string_view text, const std::shared_ptr<Texture>& image, const GUIStyle& style,
              bool repeat) {
  GuiState& s = S();
  Event& e = s.event;
  // The id and the pending name are taken before the code branches on the event, so event passes
  // and the repaint go through the same sequence of ids and names.
  int id = s.NextControlId(repeat ? kRepeat : kButton, r);
  const std::string& name = s.TakeName(id);
  int& hot = GUIUtility::hotControl;
  if (e.type != EventType::Repaint) {
    if (Pressed(id, r, e, repeat)) return true;
    // A repeat button pressed in an earlier event stays true for whatever event comes now, while
    // the pointer is over it. After its MouseUp the id is no longer hot, so this gives false.
    return repeat && hot == id && Hit(r);
  }
  bool inside = Hit(r);
  bool active = hot == id && inside;
  // Hover is shown only while the pointer is free or held by this button, so dragging a slider
  // across a button does not light it up.
  if (!style.isNone()) style.Draw(r, text, image, inside && (hot == 0 || hot == id), active, false);
  if (GuiDrawCommand* c =
          s.Record(repeat ? GuiDrawKind::RepeatButton : GuiDrawKind::Button, r, &style, text, image.get(), id, true)) {
    c->name = name;
    c->on = active;
  }
  // A held repeat button also reports true from the repaint; a plain button fires only from
  // events.
  return repeat && active;
}

// Boxes and labels take no control id and record 0 instead, so they can hold neither the pointer
// nor the keyboard focus.
void DoLabel(GuiDrawKind kind, const Rect& r, std::string_view text, const std::shared_ptr<Texture>& image,
             const GUIStyle& style) {
  GuiState& s = S();
  if (!s.repaint) return;
  if (!style.isNone()) style.Draw(r, text, image, false, false, false);
  s.Record(kind, r, &style, text, image.get(), 0, false);
}
}  // namespace

// --- GuiMatrix ------------------------------------------------------------------------------
GuiMatrix& GuiMatrix::operator=(const Matrix4x4& m) {
  m_ = m;
  // Kept beside the matrix so that ScreenToGui needs only a multiplication, not an inversion on
  // each call.
  inverse_ = m.Inverse();
  if (S().inPass) S().RefreshMouse();
  return *this;
}

// GUI points lie in the plane z = 0, and the z of the result is dropped.
Vector2 GuiMatrix::ScreenToGui(Vector2 p) const {
  Vector3 q = inverse_.MultiplyPoint({p.x, p.y, 0});
  return {q.x, q.y};
}

Vector2 GuiMatrix::GuiToScreen(Vector2 p) const {
  Vector3 q = m_.MultiplyPoint({p.x, p.y, 0});
  return {q.x, q.y};
}

// --- StyleArg -------------------------------------------------------------------------------
const GUIStyle& StyleArg::Resolve(const GUIStyle& fallback) const {
  // A style given by reference wins, then a name, then the fallback. The argument holds only a
  // pointer or a view of the name, so it must not outlive the call it was made for. A null char
  // pointer was turned into "" by the constructor and so means no style.
  if (style_) return *style_;
  if (!named_) return fallback;
  if (name_.empty()) return GUIStyle::none();
  return GUI::CurrentSkin().GetStyle(name_);
}

// --- GUI ------------------------------------------------------------------------------------
const GUISkin& GUI::CurrentSkin() { return skin ? *skin : *GUISkin::Default(); }

void GUI::Box(const Rect& r, std::string_view text, StyleArg style) {
  DoLabel(GuiDrawKind::Box, r, text, nullptr, style.Resolve(CurrentSkin().box));
}
void GUI::Box(const Rect& r, const GUIContent& c, StyleArg style) {
  DoLabel(GuiDrawKind::Box, r, c.text, c.image, style.Resolve(CurrentSkin().box));
}
void GUI::Label(const Rect& r, std::string_view text, StyleArg style) {
  DoLabel(GuiDrawKind::Label, r, text, nullptr, style.Resolve(CurrentSkin().label));
}
void GUI::Label(const Rect& r, const GUIContent& c, StyleArg style) {
  DoLabel(GuiDrawKind::Label, r, c.text, c.image, style.Resolve(CurrentSkin().label));
}
void GUI::Label(const Rect& r, const std::shared_ptr<Texture>& image, StyleArg style) {
  DoLabel(GuiDrawKind::Label, r, {}, image, style.Resolve(CurrentSkin().label));
}

// The overloads differ only in the text and image they pass on. Without a style of its own, a
// RepeatButton also uses the skin's button style.
bool GUI::Button(const Rect& r, std::string_view text, StyleArg style) {
  return DoButton(r, text, nullptr, style.Resolve(CurrentSkin().button), false);
}
bool GUI::Button(const Rect& r, const GUIContent& c, StyleArg style) {
  return DoButton(r, c.text, c.image, style.Resolve(CurrentSkin().button), false);
}
bool GUI::Button(const Rect& r, const std::shared_ptr<Texture>& image, StyleArg style) {
  return DoButton(r, {}, image, style.Resolve(CurrentSkin().button), false);
}
bool GUI::RepeatButton(const Rect& r, std::string_view text, StyleArg style) {
  return DoButton(r, text, nullptr, style.Resolve(CurrentSkin().button), true);
}
bool GUI::RepeatButton(const Rect& r, const GUIContent& c, StyleArg style) {
  return DoButton(r, c.text, c.image, style.Resolve(CurrentSkin().button), true);
}

bool GUI::Toggle(const Rect& r, bool value, std::string_view text, StyleArg style) {
  GuiState& s = S();
  const GUIStyle& st = style.Resolve(CurrentSkin().toggle);
  Event& e = s.event;
  int id = s.NextControlId(kToggle, r);
  const std::string& name = s.TakeName(id);
  int& hot = GUIUtility::hotControl;
  if (e.type != EventType::Repaint) {
    // The new value is only returned, not stored, so the caller has to keep it and pass it back in
    // the next pass.
    if (!Pressed(id, r, e, false)) return value;
    changed = true;
    return !value;
  }
  bool inside = Hit(r);
  if (!st.isNone()) st.Draw(r, text, nullptr, inside && (hot == 0 || hot == id), hot == id && inside, value);
  if (GuiDrawCommand* c = s.Record(GuiDrawKind::Toggle, r, &st, text, nullptr, id, true)) {
    c->name = name;
    c->on = value;
  }
  return value;
}
bool GUI::Toggle(const Rect& r, bool value, const GUIContent& c, StyleArg style) {
  return Toggle(r, value, std::string_view(c.text), style);
}

float GUI::HorizontalSlider(const Rect& r, float value, float leftValue, float rightValue, StyleArg slider,
                            StyleArg thumb) {
  GuiState& s = S();
  const GUIStyle& ss = slider.Resolve(CurrentSkin().horizontalSlider);
  const GUIStyle& ts = thumb.Resolve(CurrentSkin().horizontalSliderThumb);
  Event& e = s.event;
  int id = s.NextControlId(kSlider, r);
  const std::string& name = s.TakeName(id);
  int& hot = GUIUtility::hotControl;
  // leftValue may be the larger one, but std::clamp needs its bounds in order. A slider from 10 to
  // 0 clamps to 0..10 and still shows 10 at its left end.
  float lo = std::min(leftValue, rightValue), hi = std::max(leftValue, rightValue);
  float v = std::isfinite(value) ? std::clamp(value, lo, hi) : lo;
  float thumbW = ts.fixedWidth > 0 ? ts.fixedWidth : std::min(r.height, r.width);
  // The thumb's left edge travels over the width less one thumb. The small minimum keeps the
  // division below finite when the slider is no wider than its thumb.
  float track = std::max(1e-3f, r.width - thumbW);
  auto fromPointer = [&] {
    // Half a thumb is subtracted so that the thumb's centre sits under the pointer. With r.x = 0,
    // a width of 220 and a thumb of 20, the track is 200 and a pointer at x = 110 gives t = 0.5,
    // which is 5 on a slider from 0 to 10.
    float t = Mathf::Clamp01((s.MouseLocal().x - r.x - thumbW * 0.5f) / track);
    float nv = leftValue + (rightValue - leftValue) * t;
    if (nv != v) changed = true;
    v = nv;
  };
  switch (e.type) {
    case EventType::MouseDown:
      if (enabled && Hit(r)) {
        hot = id;
        fromPointer();
        e.Use();
      }
      break;
    case EventType::MouseDrag:
      // Only the hold is tested, not the position, so the slider keeps following a pointer that
      // has left its rectangle; Clamp01 stops it at the ends.
      if (hot == id) {
        fromPointer();
        e.Use();
      }
      break;
    case EventType::MouseUp:
      if (hot == id) {
        hot = 0;
        e.Use();
      }
      break;
    case EventType::Repaint: {
      // The inverse of fromPointer. With equal ends there is nothing to divide by, and the thumb
      // rests at the left.
      float t = std::fabs(rightValue - leftValue) > 1e-9f ? (v - leftValue) / (rightValue - leftValue) : 0;
      Rect tr(r.x + Mathf::Clamp01(t) * track, r.y, thumbW, r.height);
      bool inside = Hit(r);
      if (!ss.isNone()) ss.Draw(r, {}, nullptr, inside, hot == id, false);
      if (!ts.isNone()) ts.Draw(tr, {}, nullptr, Hit(tr), hot == id, false);
      if (GuiDrawCommand* c = s.Record(GuiDrawKind::Slider, r, &ss, {}, nullptr, id, true)) {
        c->name = name;
        c->value = v;
      }
      if (GuiDrawCommand* c = s.Record(GuiDrawKind::SliderThumb, tr, &ts, {}, nullptr, id, false)) c->value = v;
      break;
    }
    default:
      break;
  }
  // Without interaction this is the clamped input: a value out of range comes back corrected, but
  // `changed` is not set for it.
  return v;
}

void GUI::BeginGroup(const Rect& r, StyleArg style) { BeginGroup(r, std::string_view(), style); }

void GUI::BeginGroup(const Rect& r, std::string_view text, StyleArg style) {
  GuiState& s = S();
  const GUIStyle& st = style.Resolve(GUIStyle::none());
  if (s.repaint) {
    if (!st.isNone()) st.Draw(r, text, nullptr, false, false, false);
    s.Record(GuiDrawKind::Group, r, &st, text, nullptr, 0, false);
  }
  // Pushed last, because the background above uses `r` in the parent's coordinates, which the new
  // frame would shift and clip.
  Push(r, false, {}, {}, 0);
}

void GUI::EndGroup() { Pop(false); }

Vector2 GUI::BeginScrollView(const Rect& position, Vector2 scroll, const Rect& viewRect, bool /*alwaysShowHorizontal*/,
                             bool /*alwaysShowVertical*/) {
  GuiState& s = S();
  Event& e = s.event;
  int id = s.NextControlId(kScroll, position);
  int& hot = GUIUtility::hotControl;
  // The furthest scroll that still fills the view: content ending at y = 500 in a view 200 high
  // gives maxY = 300. Content smaller than the view gives 0.
  float maxX = std::max(0.0f, viewRect.xMax() - position.width);
  float maxY = std::max(0.0f, viewRect.yMax() - position.height);
  auto clampScroll = [&] {
    // The lower limit goes below zero when the content starts at negative coordinates, and it
    // never exceeds the upper one, which is at least 0. A non-finite position resets to 0.
    scroll.x = std::isfinite(scroll.x) ? std::clamp(scroll.x, std::min(viewRect.x, 0.0f), maxX) : 0;
    scroll.y = std::isfinite(scroll.y) ? std::clamp(scroll.y, std::min(viewRect.y, 0.0f), maxY) : 0;
  };
  // Runs in each pass, so a stored position that has become too large after the content shrank is
  // pulled back even without input.
  clampScroll();
  // Touch scrolling: a press inside may still belong to a control in the view; once the
  // pointer has travelled a few pixels the view takes it over, so that control never fires.
  constexpr float kDragStartPixels = 10;
  constexpr float kWheelUnitsPerNotch = 60;
  switch (e.type) {
    case EventType::MouseDown:
      // The press is only noted, not used, so controls inside the view, which run later in the
      // pass, can still take it. A nested view that is also hit runs later too and overwrites the
      // candidate, so the inner one scrolls.
      if (enabled && Hit(position)) {
        s.scrollCandidate = id;
        s.scrollPressAt = s.pointerScreen;
      }
      break;
    case EventType::MouseDrag:
      // Measured in screen pixels, so the GUI's scale does not change the threshold, and a travel
      // of exactly 10, such as (6, 8), is not enough. Taking `hot` away from the pressed control
      // is what keeps it from firing on release.
      if (hot != id && s.scrollCandidate == id &&
          Vector2::Distance(s.pointerScreen, s.scrollPressAt) > kDragStartPixels)
        hot = id;
      if (hot == id) {
        // Subtracted so that the content follows the finger: moving up by 5 gives a delta of -5
        // and raises scroll.y by 5.
        scroll -= e.delta;
        clampScroll();
        e.Use();
      }
      break;
    case EventType::MouseUp:
      // Cleared on any release, even when no drag began, so that a later drag cannot start
      // scrolling from an old press.
      if (s.scrollCandidate == id) s.scrollCandidate = 0;
      if (hot == id) {
        hot = 0;
        e.Use();
      }
      break;
    case EventType::ScrollWheel:
      // A wheel (or a touchpad's two-finger scroll) over the view scrolls it, as desktop
      // players expect; a view already at its end lets the wheel through to the one behind.
      if (enabled && Hit(position) && (maxY > 0 || maxX > 0)) {
        Vector2 before = scroll;
        scroll += e.delta * kWheelUnitsPerNotch;
        clampScroll();
        if (scroll.x != before.x || scroll.y != before.y) e.Use();
      }
      break;
    default:
      break;
  }
  if (s.repaint) {
    const GUIStyle& st = CurrentSkin().scrollView;
    if (!st.isNone()) st.Draw(position, {}, nullptr, false, false, false);
    if (GuiDrawCommand* c = s.Record(GuiDrawKind::ScrollView, position, &st, {}, nullptr, id, true))
      c->value = scroll.y;
  }
  // Pushed after the event is handled, so the controls inside are already placed by the new scroll
  // position. The caller has to store the returned value for the next pass.
  Push(position, true, scroll, viewRect, id);
  return scroll;
}

void GUI::EndScrollView(bool /*handleScrollWheel*/) {
  GuiState& s = S();
  // Checked here as well because the frame is read below; Pop is called just to log the mismatch.
  if (s.frames.size() <= 1 || !s.frames.back().scrollView) {
    Pop(true);
    return;
  }
  // Copied because Pop destroys the frame. The indicator is drawn after the pop so that it stands
  // in the parent's space and does not move with the content.
  GuiFrame f = s.frames.back();
  Pop(true);
  // A thin indicator on the right while the content is taller than the view.
  if (s.repaint && f.viewRect.yMax() > f.scrollPosition.height + 0.5f) {
    const Rect& p = f.scrollPosition;
    float maxY = f.viewRect.yMax() - p.height;
    // The bar's share of the view equals the view's share of the content, but at least 24. A view
    // of 200 over content of 500 gives a bar of 80, and scrolled to 150 of 300 it starts 60 below
    // the top, half of the 120 left over.
    float h = std::max(24.0f, p.height * p.height / f.viewRect.yMax());
    float y = p.y + (maxY > 0 ? f.scroll.y / maxY : 0) * (p.height - h);
    if (s.paint) GuiPaint::Rounded(Rect(p.xMax() - 8, y, 6, h), 3, Color(1, 1, 1, 0.45f * color.a));
  }
}

void GUI::DrawTexture(const Rect& r, const std::shared_ptr<Texture>& image, ScaleMode mode, bool alphaBlend,
                      float aspect) {
  GuiState& s = S();
  if (!s.repaint || !s.paint) return;
  // Both tints multiply, and the black backing takes the resulting alpha, so it fades together
  // with the picture.
  Color c = color * contentColor;
  // Unblended: the picture's transparent parts show as black, as an opaque copy would.
  if (!alphaBlend && image) GuiPaint::Picture(Texture::White(), r, ScaleMode::StretchToFill, Color(0, 0, 0, c.a));
  GuiPaint::Picture(image, r, mode, c, aspect);
  s.Record(GuiDrawKind::Texture, r, nullptr, {}, image.get(), 0, false);
}

void GUI::SetNextControlName(std::string_view name) { S().nextName.assign(name); }

const std::string& GUI::GetNameOfFocusedControl() {
  static const std::string none;
  return GUIUtility::keyboardControl != 0 ? S().focusedName : none;
}

// An empty name drops the focus at once. Any other name is only a request: keyboardControl stays
// as it is here, since a name has no id until a control claims it.
void GUI::FocusControl(std::string_view name) {
  GuiState& s = S();
  if (name.empty()) {
    GUIUtility::keyboardControl = 0;
    s.focusedName.clear();
    s.pendingFocus.clear();
    return;
  }
  s.pendingFocus.assign(name);
  // Named at once so a caller reading it back in the same pass sees the request.
  s.focusedName.assign(name);
}

// The seed builds on the enclosing one, so the same id under two different parents gives different
// seeds. The multiplications wrap around in unsigned arithmetic.
void GUI::PushID(int id) { S().ids.push_back(S().ids.back() * 31u + static_cast<uint32_t>(id) * 2654435761u + 1u); }
void GUI::PushID(std::string_view id) { S().ids.push_back(S().ids.back() * 31u + HashText(id)); }
// Groups and scroll views keep their seeds on the same stack, so an id pushed inside a group must
// be popped before its EndGroup. The base seed always stays, since PushID reads the last entry.
void GUI::PopID() {
  GuiState& s = S();
  if (s.ids.size() > 1)
    s.ids.pop_back();
  else
    Log::Warning("GUI::PopID without its PushID");
}

// --- GUIUtility -----------------------------------------------------------------------------
int GUIUtility::GetControlID(int hint, FocusType /*focus*/, const Rect& position) {
  // The XOR moves small caller hints away from the built-in kinds: the default hint 0 becomes
  // 0xC0DE.
  return S().NextControlId(static_cast<uint32_t>(hint) ^ 0xC0DEu, position);
}

}  // namespace eng
