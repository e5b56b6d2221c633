/*
 * Builds sets of named GUI styles by laying JSON over a look defined in code. The GUISkin
 * constructor fills in the built-in styles; FromJson starts from such a skin and resolves each
 * entry under "styles" after the one it extends, with Reader turning JSON fields into style
 * fields. The first problem found is reported through the caller's error string, and the whole
 * skin is then refused instead of being returned half read. Load puts a cache by path in front of
 * this, and GetStyle falls back to the label style for unknown names.
 */
#include "engine/gui/GUISkin.h"

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/gui/RichText.h"
#include "engine/render/Texture.h"
#include "engine/services/StartupTimer.h"

namespace eng {

namespace {
using json = nlohmann::json;

const Color kNavy = Color::Hex(0x1B2340, 0.75f);
const Color kOutline = Color::Hex(0x0E1326, 0.9f);

void Outlined(GUIStyle& s) {
  s.effect = TextEffect::Outline;
  s.effectColor = kOutline;
  s.effectSize = 2;
}

// The built-in look: the same palette as the game's skin, drawn from shapes alone.
void BuildDefaults(GUISkin& k) {
  k.box.normal.kind = BackgroundKind::Rounded;
  k.box.normal.backgroundColor = kNavy;
  k.box.normal.cornerRadius = 18;
  k.box.padding = {12, 12, 10, 10};
  k.box.alignment = TextAnchor::UpperCenter;
  k.box.fontStyle = FontStyle::Bold;
  Outlined(k.box);

  k.label.normal.textColor = Color::white();
  k.label.wordWrap = true;
  k.label.padding = {2, 2, 2, 2};
  Outlined(k.label);

  k.button.normal.kind = BackgroundKind::Rounded;
  k.button.normal.backgroundColor = Color::Hex(0xF5A623);
  k.button.normal.cornerRadius = 16;
  // Copied once the normal state is complete, so only the colour has to be set again; a change to
  // the normal shape above carries over to hover, active and onNormal.
  k.button.hover = k.button.normal;
  k.button.hover.backgroundColor = Color::Hex(0xFFB940);
  k.button.active = k.button.normal;
  k.button.active.backgroundColor = Color::Hex(0xC9801A);
  k.button.onNormal = k.button.active;
  k.button.alignment = TextAnchor::MiddleCenter;
  k.button.fontStyle = FontStyle::Bold;
  k.button.padding = {10, 10, 6, 6};
  Outlined(k.button);

  // Copied after the button is finished, which brings its alignment, padding, outline and hover
  // and active looks. The name comes along too and has to be put right.
  k.toggle = k.button;
  k.toggle.name = "toggle";
  k.toggle.normal.backgroundColor = Color::Hex(0x8A93A6);
  k.toggle.onNormal.kind = BackgroundKind::Rounded;
  k.toggle.onNormal.cornerRadius = 16;
  k.toggle.onNormal.backgroundColor = Color::Hex(0x45B649);

  k.horizontalSlider.normal.kind = BackgroundKind::Rounded;
  k.horizontalSlider.normal.backgroundColor = Color::Hex(0x0E1326, 0.8f);
  k.horizontalSlider.normal.cornerRadius = 10;
  k.horizontalSliderThumb.normal.kind = BackgroundKind::Rounded;
  k.horizontalSliderThumb.normal.backgroundColor = Color::Hex(0xF5A623);
  k.horizontalSliderThumb.normal.cornerRadius = 14;
  k.horizontalSliderThumb.active = k.horizontalSliderThumb.normal;
  k.horizontalSliderThumb.active.backgroundColor = Color::Hex(0xFFC85A);

  k.scrollView.normal.kind = BackgroundKind::None;
}

// Accepts "#" hex text, a colour name, or an array of three or four numbers, with alpha 1 when the
// fourth is missing: [1, 0.5, 0] is an opaque orange. Arrays that do not fit and other JSON types
// give false and leave `out` untouched.
bool ReadColor(const json& v, Color& out) {
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    return s.starts_with("#") ? RichText::HexColor(s, out) : RichText::NamedColor(s, out);
  }
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    for (const auto& e : v)
      if (!e.is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
    return true;
  }
  return false;
}

// One number sets the four sides alike; an array is read as left, right, top, bottom. On false
// `out` keeps its old, possibly inherited, value.
bool ReadOffset(const json& v, RectOffset& out) {
  if (v.is_number()) {
    float f = v.get<float>();
    out = {f, f, f, f};
    return true;
  }
  if (!v.is_array() || v.size() != 4) return false;
  for (const auto& e : v)
    if (!e.is_number()) return false;
  out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
  return true;
}

// Carries the error state through the reading of one skin. Most checks report and read on, so a
// failed style may be partly filled; FromJson looks at `ok` before it hands out the skin. `error`
// belongs to the caller and may be null.
struct Reader {
  std::string source;
  std::string* error;
  bool ok = true;
  void Fail(const std::string& what) {
    // Only the first message is kept, since later ones would overwrite the problem that came first
    // in the file's reading order.
    if (ok && error) *error = source + ": " + what;
    ok = false;
  }

  // Overwrites only the fields present in `j`; the rest keep what the caller put into `st`, which
  // is how a state inherits.
  void State(const json& j, GUIStyleState& st, const std::string& where) {
    if (!j.is_object()) return Fail(where + " must be an object");
    if (j.contains("kind")) {
      // A kind that is not a string is read as empty text, so it ends in the same error as an
      // unknown word.
      std::string k = j["kind"].is_string() ? j["kind"].get<std::string>() : "";
      if (k == "none")
        st.kind = BackgroundKind::None;
      else if (k == "color")
        st.kind = BackgroundKind::Color;
      else if (k == "rounded")
        st.kind = BackgroundKind::Rounded;
      else if (k == "texture" || k == "picture")
        st.kind = BackgroundKind::Texture;
      else if (k == "sliced")
        st.kind = BackgroundKind::Sliced;
      else if (k == "tiled")
        st.kind = BackgroundKind::Tiled;
      else
        return Fail(where + ".kind \"" + k + "\" is not none, color, rounded, texture, sliced or tiled");
    }
    if (j.contains("picture")) {
      if (!j["picture"].is_string()) return Fail(where + ".picture must be a resource path");
      st.backgroundPath = j["picture"].get<std::string>();
      st.background = Texture::Load(st.backgroundPath);
      // A picture implies its own kind, as the radius does below. The radius is read later, so a
      // state with both and no "kind" becomes Rounded; to show the picture it has to name its
      // kind.
      if (!j.contains("kind")) st.kind = BackgroundKind::Texture;
      // The wrap mode is set on the texture object, not on the style, so whatever else holds the
      // same texture sees it too. The background is null when loading failed, and then only the
      // path is kept.
      if (st.background && j.value("kind", "") == "tiled") st.background->wrap = Texture::Wrap::Repeat;
    }
    if (j.contains("color") && !ReadColor(j["color"], st.backgroundColor))
      return Fail(where + ".color is not a colour");
    if (j.contains("text") && !ReadColor(j["text"], st.textColor)) return Fail(where + ".text is not a colour");
    if (j.contains("radius")) {
      if (!j["radius"].is_number()) return Fail(where + ".radius must be a number");
      st.cornerRadius = j["radius"].get<float>();
      if (!j.contains("kind")) st.kind = BackgroundKind::Rounded;
    }
  }

  // Applies the fields of `j` to `s`, which already holds the built-in or extended style; absent
  // fields stay inherited. `s.name` must be set beforehand, because the messages quote it.
  void Style(const json& j, GUIStyle& s) {
    const std::string w = "style \"" + s.name + "\"";
    // The two arrays run in parallel, and the index tests in the loop depend on this order: normal
    // must come before hover and active, and onNormal before onHover and onActive.
    static const char* kStates[] = {"normal", "hover", "active", "onNormal", "onHover", "onActive"};
    GUIStyleState* states[] = {&s.normal, &s.hover, &s.active, &s.onNormal, &s.onHover, &s.onActive};
    for (int i = 0; i < 6; ++i) {
      if (!j.contains(kStates[i])) continue;
      // A state starts from the normal one, so "active" only says what differs.
      if (i > 0 && i != 3) *states[i] = i < 3 ? s.normal : s.onNormal;
      // onNormal starts from normal, while onHover and onActive start from onNormal. So with a
      // normal radius of 16, an "active" that gives only a colour keeps the 16. A state that is
      // mentioned thereby drops what it had inherited from an extended style; one left out keeps
      // it.
      if (i == 3) *states[i] = s.normal;
      State(j[kStates[i]], *states[i], w + "." + kStates[i]);
    }
    auto off = [&](const char* key, RectOffset& o) {
      if (j.contains(key) && !ReadOffset(j[key], o))
        Fail(w + "." + key + " must be a number or [left, right, top, bottom]");
    };
    off("border", s.border);
    off("padding", s.padding);
    off("margin", s.margin);
    off("overflow", s.overflow);
    auto num = [&](const char* key, float& f) {
      if (!j.contains(key)) return;
      if (!j[key].is_number()) return Fail(w + "." + key + " must be a number");
      f = j[key].get<float>();
    };
    auto flag = [&](const char* key, bool& b) {
      if (!j.contains(key)) return;
      if (!j[key].is_boolean()) return Fail(w + "." + key + " must be true or false");
      b = j[key].get<bool>();
    };
    num("sliceScale", s.sliceScale);
    num("fixedWidth", s.fixedWidth);
    num("fixedHeight", s.fixedHeight);
    num("effectSize", s.effectSize);
    if (j.contains("fontSize")) {
      // Zero is accepted here, unlike for defaultFontSize. Fractions such as 12.5 are refused, not
      // rounded.
      if (!j["fontSize"].is_number_integer() || j["fontSize"].get<int>() < 0)
        Fail(w + ".fontSize must be a whole number");
      else
        s.fontSize = j["fontSize"].get<int>();
    }
    if (j.contains("bold")) {
      // Read through a local because the style stores an enum. False is a real setting: it turns
      // an inherited Bold back to Normal.
      bool b = false;
      flag("bold", b);
      s.fontStyle = b ? FontStyle::Bold : FontStyle::Normal;
    }
    flag("wordWrap", s.wordWrap);
    flag("shrinkToFit", s.shrinkToFit);
    flag("richText", s.richText);
    if (j.contains("clip")) {
      bool b = false;
      flag("clip", b);
      s.clipping = b ? TextClipping::Clip : TextClipping::Overflow;
    }
    if (j.contains("contentOffset")) {
      const json& v = j["contentOffset"];
      if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        Fail(w + ".contentOffset must be [x, y]");
      else
        s.contentOffset = {v[0].get<float>(), v[1].get<float>()};
    }
    if (j.contains("alignment")) {
      // The position in this list is cast to TextAnchor, so the order must match that enum:
      // "UpperCenter" is found at index 1 and becomes the anchor with value 1.
      static const char* kNames[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                     "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
      std::string a = j["alignment"].is_string() ? j["alignment"].get<std::string>() : "";
      auto it = std::find(std::begin(kNames), std::end(kNames), a);
      if (it == std::end(kNames))
        Fail(w + ".alignment \"" + a + "\" is not one of UpperLeft … LowerRight");
      else
        s.alignment = static_cast<TextAnchor>(it - std::begin(kNames));
    }
    if (j.contains("effect")) {
      std::string e = j["effect"].is_string() ? j["effect"].get<std::string>() : "";
      if (e == "none")
        s.effect = TextEffect::None;
      else if (e == "outline")
        s.effect = TextEffect::Outline;
      else if (e == "shadow")
        s.effect = TextEffect::Shadow;
      else
        Fail(w + ".effect must be none, outline or shadow");
    }
    if (j.contains("effectColor") && !ReadColor(j["effectColor"], s.effectColor))
      Fail(w + ".effectColor is not a colour");
    if (j.contains("imageScale")) {
      std::string m = j["imageScale"].is_string() ? j["imageScale"].get<std::string>() : "";
      if (m == "stretch")
        s.imageScale = ScaleMode::StretchToFill;
      else if (m == "fit")
        s.imageScale = ScaleMode::ScaleToFit;
      else if (m == "crop")
        s.imageScale = ScaleMode::ScaleAndCrop;
      else
        Fail(w + ".imageScale must be stretch, fit or crop");
    }
  }
};

// Finds the member behind a built-in name, or null. Names are matched exactly and in lower case,
// so a JSON key "horizontalSlider" does not change the built-in slider but makes a custom style.
// The pointer leads into `k` and lasts only as long as that skin.
GUIStyle* Builtin(GUISkin& k, std::string_view name) {
  if (name == "box") return &k.box;
  if (name == "label") return &k.label;
  if (name == "button") return &k.button;
  if (name == "toggle") return &k.toggle;
  if (name == "horizontalslider") return &k.horizontalSlider;
  if (name == "horizontalsliderthumb") return &k.horizontalSliderThumb;
  if (name == "scrollview") return &k.scrollView;
  return nullptr;
}
}  // namespace

GUISkin::GUISkin() { BuildDefaults(*this); }

// Made on first use and kept until the program ends. The same object is handed to each caller, so
// a change to it shows wherever no other skin is set.
const std::shared_ptr<GUISkin>& GUISkin::Default() {
  static std::shared_ptr<GUISkin> d = std::make_shared<GUISkin>();
  return d;
}

std::shared_ptr<GUISkin> GUISkin::Load(std::string_view path) {
  StartupTimer::Phase phase(StartupTimer::kTexturesAndFonts);
  // The transparent comparison allows a lookup with a string_view without first building a string.
  static std::map<std::string, std::shared_ptr<GUISkin>, std::less<>> cache;
  auto it = cache.find(path);
  // Repeated loads of one path share a single skin object. Failures are not stored, so a later
  // call tries again and logs again.
  if (it != cache.end()) return it->second;
  auto text = Resources::LoadText(path);
  if (!text) return nullptr;  // Resources logged it
  std::string err;
  auto skin = FromJson(*text, path, &err);
  if (!skin) {
    Log::Error("skin \"" + std::string(path) + "\" not loaded: " + err);
    return nullptr;
  }
  cache[std::string(path)] = skin;
  return skin;
}

std::shared_ptr<GUISkin> GUISkin::FromJson(std::string_view text, std::string_view sourceName, std::string* error) {
  // With exceptions turned off, broken JSON comes back as a discarded value, which is tested
  // below.
  json j = json::parse(text, nullptr, false);
  auto fail = [&](const std::string& m) -> std::shared_ptr<GUISkin> {
    if (error) *error = std::string(sourceName) + ": " + m;
    return nullptr;
  };
  if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
  if (!j.contains("styles") || !j["styles"].is_object()) return fail("needs an object \"styles\"");
  // A new skin already has the full built-in look, so the JSON needs to state only what differs.
  auto skin = std::make_shared<GUISkin>();
  skin->name_ = j.value("name", std::string(sourceName));
  if (j.contains("defaultFontSize")) {
    if (!j["defaultFontSize"].is_number_integer() || j["defaultFontSize"].get<int>() <= 0)
      return fail("defaultFontSize must be a positive whole number");
    skin->defaultFontSize = j["defaultFontSize"].get<int>();
  }
  Reader rd{std::string(sourceName), error};
  const json& styles = j["styles"];
  // Styles may extend another ("extends"), resolved depth-first with a guard against loops.
  std::map<std::string, int> state;  // 1 in progress, 2 done
  // Returns the finished style for `name`, or null once an error has been noted. It is a
  // std::function because it has to call itself for the extended style. A built-in that the JSON
  // does not mention is final as it stands.
  std::function<GUIStyle*(const std::string&)> resolve = [&](const std::string& name) -> GUIStyle* {
    if (GUIStyle* b = Builtin(*skin, name); b && !styles.contains(name)) return b;
    auto sit = skin->custom_.find(name);
    if (state[name] == 2) return sit != skin->custom_.end() ? &sit->second : Builtin(*skin, name);
    // Meeting a style still in progress means the chain has come back to it: if A extends B and B
    // extends A, resolving A marks A, then B, then finds A marked 1 and stops.
    if (state[name] == 1) {
      rd.Fail("style \"" + name + "\" extends itself");
      return nullptr;
    }
    if (!styles.contains(name)) {
      rd.Fail("no style \"" + name + "\" to extend");
      return nullptr;
    }
    const json& sj = styles[name];
    if (!sj.is_object()) {
      rd.Fail("style \"" + name + "\" must be an object");
      return nullptr;
    }
    // Must be set before "extends" is followed, or a loop would recurse without end.
    state[name] = 1;
    GUIStyle s(name);
    // A built-in name starts from the default look, but an "extends" below replaces that start
    // completely, so the two are not merged.
    if (GUIStyle* b = Builtin(*skin, name)) s = *b;
    if (sj.contains("extends")) {
      std::string base = sj["extends"].is_string() ? sj["extends"].get<std::string>() : "";
      GUIStyle* bs = resolve(base);
      if (!bs) return nullptr;
      s = *bs;
    }
    // The copy brought the base's name with it. It is corrected before rd.Style runs, so that
    // errors name the style being read.
    s.name = name;
    rd.Style(sj, s);
    state[name] = 2;
    // Built-in styles are members of the skin and are overwritten in place; other names go into
    // the custom table.
    if (GUIStyle* b = Builtin(*skin, name)) {
      *b = s;
      return b;
    }
    return &(skin->custom_[name] = s);
  };
  // The order of the keys does not matter, since resolve pulls in a base before the styles built
  // on it, and a style already done is returned without being read again. The loop ends at the
  // first error.
  for (auto it = styles.begin(); it != styles.end() && rd.ok; ++it) resolve(it.key());
  if (!rd.ok) return nullptr;
  return skin;
}

const GUIStyle* GUISkin::FindStyle(std::string_view name) const {
  auto it = custom_.find(name);
  if (it != custom_.end()) return &it->second;
  // The const_cast is needed because FromJson writes through the same helper; here the result goes
  // out as a pointer to const.
  return Builtin(const_cast<GUISkin&>(*this), name);
}

const GUIStyle& GUISkin::GetStyle(std::string_view name) const {
  if (const GUIStyle* s = FindStyle(name)) return *s;
  // A control asks for its style again in each pass, so a missing name is remembered and logged
  // once per skin instead of flooding the log.
  if (std::find(reportedMissing_.begin(), reportedMissing_.end(), name) == reportedMissing_.end()) {
    reportedMissing_.emplace_back(name);
    Log::Warning("skin \"" + name_ + "\" has no style \"" + std::string(name) + "\"; drawing it as a label");
  }
  return label;
}

}  // namespace eng
