#pragma once
// The immediate-mode GUI's state during one pass: the event, the group and clip stacks, the
// id stack, control names and focus. Internal to engine/gui.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/gui/Event.h"
#include "engine/gui/GuiDrawList.h"

namespace eng {

class Texture;
class GUIStyle;

struct GuiFrame {
  Vector2 origin;  // GUI-space offset of the group's content
  Rect clip;       // screen pixels
  bool clipped = false;
  uint32_t idSeed = 0;
  bool scrollView = false;
  int scrollId = 0;
  Rect scrollPosition;  // the view rectangle, in the parent's coordinates
  Rect viewRect;
  Vector2 scroll;
};

struct GuiState {
  Event event;
  bool inPass = false;
  bool repaint = false;
  // False in frames nobody will see: the repaint pass runs its logic and paints nothing.
  bool paint = true;
  GuiDrawList* drawList = nullptr;
  // Pointer.
  Vector2 pointerScreen;  // top-left pixels
  bool pointerKnown = false;
  bool pointerHeld = false;
  // Stacks.
  std::vector<GuiFrame> frames;
  std::vector<uint32_t> ids;
  // Ids made this pass, to tell apart controls that hash alike.
  std::vector<uint32_t> issued;
  // Names.
  std::string nextName;
  std::string pendingFocus;
  std::string focusedName;
  std::string lastFocusedName;
  int focusedId = 0;
  // Touch-drag scrolling.
  int scrollCandidate = 0;
  Vector2 scrollPressAt;
  bool unbalancedReported = false;

  static GuiState& Get();

  const GuiFrame& top() const { return frames.back(); }
  // Current clip in screen pixels (width <= 0: none).
  Rect clip() const { return frames.back().clipped ? frames.back().clip : Rect(); }
  // Inside a group that is scrolled or sized out of sight: nothing may be drawn (an empty
  // scissor would read as "no clipping" downstream).
  bool clippedAway() const {
    const GuiFrame& f = frames.back();
    return f.clipped && (f.clip.width <= 0 || f.clip.height <= 0);
  }
  // The pointer in the current GUI space (matrix and groups).
  Vector2 MouseLocal() const;
  void RefreshMouse();
  // True when the pointer is inside the current clip.
  bool PointerInClip() const;

  // Begins an OnGUI call: resets the GUI statics and stacks.
  void BeginCall(uint32_t seed, const Event& e);
  void EndCall();

  int NextControlId(uint32_t hint, const Rect& r);
  // Takes the name given by SetNextControlName for the control `id`.
  const std::string& TakeName(int id);
  std::string takenName;

  // Records a draw command in repaint passes.
  GuiDrawCommand* Record(GuiDrawKind kind, const Rect& guiRect, const GUIStyle* style, std::string_view text,
                         const Texture* image, int id, bool interactive);
};

// GUI-space rectangle to screen pixels (the bounding box of its corners).
Rect GuiRectToScreen(const Rect& r);

}  // namespace eng
