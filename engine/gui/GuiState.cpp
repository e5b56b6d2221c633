/*
 * Holds the single GuiState that an OnGUI call works on. BeginCall resets the GUI statics, cuts
 * both stacks to one base entry and seeds the ids; controls then get ids from NextControlId, names
 * from TakeName and draw records from Record, and EndCall checks the balance. The stacks are read
 * through back() unchecked, so their base entries must stay in place.
 */
#include "engine/gui/GuiState.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUIStyle.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {
uint32_t Mix32(uint32_t h, uint32_t v) {
  h ^= v + 0x9E3779B9u + (h << 6) + (h >> 2);
  return h;
}
// Ids issued in this pass, in a table that is cleared by bumping a stamp.
struct IdTable {
  static constexpr uint32_t kSize = 2048;
  uint32_t keys[kSize] = {};
  uint32_t stamps[kSize] = {};
  uint32_t stamp = 1;
  // Entries with an older stamp count as free. The stamp starts at 1 so that the zeroed table
  // reads as empty.
  void Clear() { ++stamp; }
  // True when `k` was not issued yet in this pass (and records it).
  bool Insert(uint32_t k) {
    uint32_t i = k & (kSize - 1);
    // Linear probing from the low 11 bits: keys 1 and 2049 both start at slot 1, and the later one
    // moves to slot 2. A free slot ends the search because nothing is removed during a pass.
    for (uint32_t n = 0; n < 64; ++n, i = (i + 1) & (kSize - 1)) {
      if (stamps[i] != stamp) {
        stamps[i] = stamp;
        keys[i] = k;
        return true;
      }
      if (keys[i] == k) return false;
    }
    return true;
  }
};
IdTable& Ids() {
  static IdTable t;
  return t;
}
const std::string kNoName;
}  // namespace

Event& Event::current() { return GuiState::Get().event; }

GuiState& GuiState::Get() {
  static GuiState s = [] {
    GuiState st;
    st.frames.reserve(32);
    st.ids.reserve(64);
    st.frames.push_back({});
    st.ids.push_back(1);
    return st;
  }();
  return s;
}

Vector2 GuiState::MouseLocal() const { return GUI::matrix.ScreenToGui(pointerScreen) - frames.back().origin; }

void GuiState::RefreshMouse() {
  event.mousePosition = MouseLocal();
  const Matrix4x4& m = GUI::matrix.value();
  // The delta through the inverse of the matrix's linear part.
  float a = m.at(0, 0), b = m.at(0, 1), c = m.at(1, 0), d = m.at(1, 1);
  float det = a * d - b * c;
  if (event.type == EventType::ScrollWheel) {
    event.delta = event.screenDelta;  // wheel notches do not scale with the GUI
  } else if (std::fabs(det) > 1e-12f) {
    Vector2 s = event.screenDelta;
    // A delta is a displacement, so the matrix's translation is left out. With a scale of 2, det
    // is 4 and a 10 pixel move gives 2 * 10 / 4 = 5 GUI units.
    event.delta = {(d * s.x - b * s.y) / det, (-c * s.x + a * s.y) / det};
  }
}

bool GuiState::PointerInClip() const {
  const GuiFrame& f = frames.back();
  return !f.clipped || f.clip.Contains(pointerScreen);
}

void GuiState::BeginCall(uint32_t seed, const Event& e) {
  GUI::matrix = Matrix4x4::Identity();
  GUI::skin.reset();
  GUI::color = GUI::contentColor = GUI::backgroundColor = Color::white();
  GUI::enabled = true;
  GUI::depth = 0;
  frames.resize(1);
  frames[0] = GuiFrame{};
  ids.resize(1);
  ids[0] = seed;
  Ids().Clear();
  nextName.clear();
  event = e;
  inPass = true;
  // Has to follow the resets above, as it reads the matrix, the base frame and the event.
  RefreshMouse();
}

void GuiState::EndCall() {
  if ((frames.size() > 1 || ids.size() > 1) && !unbalancedReported) {
    unbalancedReported = true;
    Log::Warning("an OnGUI left a group, scroll view or PushID open; every Begin needs its End");
  }
  inPass = false;
}

int GuiState::NextControlId(uint32_t hint, const Rect& r) {
  uint32_t h = Mix32(ids.back(), hint);
  // Quarter-unit rounding absorbs tiny shifts: 10.0 and 10.1 both give 40, while 10.2 gives 41.
  h = Mix32(h, static_cast<uint32_t>(std::lround(r.x * 4)));
  h = Mix32(h, static_cast<uint32_t>(std::lround(r.y * 4)));
  h = Mix32(h, static_cast<uint32_t>(std::lround(r.width * 4)));
  h = Mix32(h, static_cast<uint32_t>(std::lround(r.height * 4)));
  // The same control made twice in one place: the later one gets the next free id.
  for (uint32_t n = 1; !Ids().Insert(h); ++n) h = Mix32(h, n);
  int id = static_cast<int>(h & 0x7FFFFFFF);
  // The mask keeps ids non-negative, and 0 stays free because TakeName reads it as no control.
  return id == 0 ? 1 : id;
}

// A name serves one control: it is consumed here, and the returned text holds only until the next
// call.
const std::string& GuiState::TakeName(int id) {
  if (nextName.empty()) {
    takenName.clear();
    if (id != 0 && id == GUIUtility::keyboardControl) focusedName.clear();
    return kNoName;
  }
  takenName.swap(nextName);
  nextName.clear();
  if (!pendingFocus.empty() && pendingFocus == takenName) {
    GUIUtility::keyboardControl = id;
    pendingFocus.clear();
  }
  if (id != 0 && id == GUIUtility::keyboardControl) focusedName = takenName;
  return takenName;
}

GuiDrawCommand* GuiState::Record(GuiDrawKind kind, const Rect& guiRect, const GUIStyle* style, std::string_view text,
                                 const Texture* image, int id, bool interactive) {
  if (!repaint || !drawList || !paint) return nullptr;
  // The slot may come from an earlier frame, so each field is written, defaults included; the
  // caller can fill in the rest through the pointer.
  GuiDrawCommand& c = drawList->Add();
  c.kind = kind;
  c.rect = GuiRectToScreen(guiRect);
  c.clip = clip();
  c.style.assign(style ? std::string_view(style->name) : std::string_view());
  c.text.assign(text);
  c.name.clear();
  c.image = image;
  c.alpha = GUI::color.a * GUI::contentColor.a;
  c.controlId = id;
  c.interactive = interactive && GUI::enabled;
  c.on = false;
  c.value = 0;
  return &c;
}

Rect GuiRectToScreen(const Rect& r) {
  const GuiState& s = GuiState::Get();
  Vector2 o = s.frames.back().origin;
  Vector2 p0 = GUI::matrix.GuiToScreen({r.x + o.x, r.y + o.y});
  Vector2 p1 = GUI::matrix.GuiToScreen({r.xMax() + o.x, r.yMax() + o.y});
  Vector2 p2 = GUI::matrix.GuiToScreen({r.x + o.x, r.yMax() + o.y});
  Vector2 p3 = GUI::matrix.GuiToScreen({r.xMax() + o.x, r.y + o.y});
  // All four corners count because a rotation can put any of them at an extreme.
  float x0 = std::min({p0.x, p1.x, p2.x, p3.x}), x1 = std::max({p0.x, p1.x, p2.x, p3.x});
  float y0 = std::min({p0.y, p1.y, p2.y, p3.y}), y1 = std::max({p0.y, p1.y, p2.y, p3.y});
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng
