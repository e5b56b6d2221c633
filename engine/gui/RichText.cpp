/*
 * Parses rich-text markup into styled spans and looks up colours. Parse scans for '<', ReadTag
 * classifies what stands between the brackets, and each accepted tag ends the current span and
 * changes the style of the next one. Spans hold byte offsets into the source, not copies, so they
 * mean something only together with that text. Strip joins the spans of the same parse, so both
 * agree on what counts as a tag.
 */
#include "engine/gui/RichText.h"

#include <cctype>

namespace eng {

namespace {
struct NamedEntry {
  const char* name;
  // Red in the top byte, alpha in the lowest.
  uint32_t rgba;
};
// The names designers use in texts; "grey" and "gray" both work.
constexpr NamedEntry kNamed[] = {
    {"white", 0xFFFFFFFF},    {"black", 0x000000FF},     {"red", 0xFF0000FF},    {"green", 0x008000FF},
    {"lime", 0x00FF00FF},     {"blue", 0x0000FFFF},      {"yellow", 0xFFFF00FF}, {"orange", 0xFFA500FF},
    {"silver", 0xC0C0C0FF},   {"grey", 0x808080FF},      {"gray", 0x808080FF},   {"cyan", 0x00FFFFFF},
    {"aqua", 0x00FFFFFF},     {"magenta", 0xFF00FFFF},   {"purple", 0x800080FF}, {"brown", 0xA52A2AFF},
    {"maroon", 0x800000FF},   {"navy", 0x000080FF},      {"olive", 0x808000FF},  {"teal", 0x008080FF},
    {"darkblue", 0x0000A0FF}, {"lightblue", 0xADD8E6FF}, {"gold", 0xFFD700FF},   {"transparent", 0x00000000},
};

// 0xFFA500FF gives red 1, green 165/255 (about 0.647), blue 0 and alpha 1.
Color FromRgba(uint32_t v) {
  return {((v >> 24) & 0xFF) / 255.0f, ((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f, (v & 0xFF) / 255.0f};
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter: std::tolower is undefined for negative char values.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The value after '=': quoted with ' or ", or bare.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '\'' || v.front() == '"') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  // A quote on one side only gives an empty value, which ReadTag rejects, so <color='red> is not a
  // tag.
  if (!v.empty() && (v.front() == '\'' || v.front() == '"' || v.back() == '\'' || v.back() == '"')) return {};
  return v;
}

enum class TagKind { None, ColorOpen, ColorClose, SizeOpen, SizeClose, BoldOpen, BoldClose };

struct Tag {
  TagKind kind = TagKind::None;
  Color color;
  int size = 0;
};

// Reads a recognised tag at s[0] == '<'; kind None when it is not one.
Tag ReadTag(std::string_view body) {
  // body is the text between the brackets. Tag names are matched exactly, so "B" or "b " is not a
  // tag.
  Tag t;
  if (body == "b")
    t.kind = TagKind::BoldOpen;
  else if (body == "/b")
    t.kind = TagKind::BoldClose;
  else if (body == "/color")
    t.kind = TagKind::ColorClose;
  else if (body == "/size")
    t.kind = TagKind::SizeClose;
  else if (body.substr(0, 6) == "color=") {
    std::string_view v = Unquote(body.substr(6));
    // A failed lookup leaves kind at None, so a tag with an unknown colour stays visible in the
    // text.
    if (!v.empty() && (v[0] == '#' ? RichText::HexColor(v, t.color) : RichText::NamedColor(v, t.color)))
      t.kind = TagKind::ColorOpen;
  } else if (body.substr(0, 5) == "size=") {
    std::string_view v = Unquote(body.substr(5));
    int n = 0;
    bool ok = !v.empty() && v.size() <= 4;
    for (char c : v) {
      if (c < '0' || c > '9') {
        ok = false;
        break;
      }
      n = n * 10 + (c - '0');
    }
    // Zero is refused because a span size of 0 already means the style's own size.
    if (ok && n > 0) {
      t.kind = TagKind::SizeOpen;
      t.size = n;
    }
  }
  return t;
}
}  // namespace

bool RichText::NamedColor(std::string_view name, Color& out) {
  for (const NamedEntry& e : kNamed)
    if (EqualsNoCase(name, e.name)) {
      out = FromRgba(e.rgba);
      return true;
    }
  return false;
}

// out is written only on success, so a caller's default survives a bad string.
bool RichText::HexColor(std::string_view hex, Color& out) {
  if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return false;
  uint32_t v = 0;
  for (size_t i = 1; i < hex.size(); ++i) {
    char c = hex[i];
    int d = c >= '0' && c <= '9'   ? c - '0'
            : c >= 'a' && c <= 'f' ? c - 'a' + 10
            : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                   : -1;
    if (d < 0) return false;
    v = (v << 4) | static_cast<uint32_t>(d);
  }
  // Six digits mean opaque: "#ff8000" is read as 0xFF8000 and becomes 0xFF8000FF.
  if (hex.size() == 7) v = (v << 8) | 0xFF;
  out = FromRgba(v);
  return true;
}

void RichText::Parse(std::string_view text, std::vector<TextSpan>& out) {
  out.clear();
  // Small fixed stacks: deeper nesting than this keeps the outer values.
  constexpr int kDepth = 16;
  Color colors[kDepth];
  int sizes[kDepth] = {};
  // Counts of open tags. They may pass kDepth, so that closing tags still pair up with the
  // openings beyond it. Bold has no value to restore and needs no stack.
  int nColor = 0, nSize = 0, nBold = 0;
  TextSpan cur;
  auto flush = [&](uint32_t upTo) {
    // Two tags in a row have nothing between them and add no span.
    if (upTo > cur.begin) {
      cur.end = upTo;
      out.push_back(cur);
    }
  };
  auto restyle = [&](uint32_t at) {
    cur.begin = at;
    cur.hasColor = nColor > 0;
    // With 17 colours open, the 16th still applies.
    if (nColor > 0) cur.color = colors[std::min(nColor, kDepth) - 1];
    cur.size = nSize > 0 ? sizes[std::min(nSize, kDepth) - 1] : 0;
    cur.bold = nBold > 0;
  };
  restyle(0);
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    size_t close = text.find('>', i + 1);
    // No '>' is left, so the rest is plain text.
    if (close == std::string_view::npos) break;
    Tag t = ReadTag(text.substr(i + 1, close - i - 1));
    bool applies = true;
    switch (t.kind) {
      case TagKind::None:
        applies = false;
        break;
      case TagKind::ColorClose:
        // A closing tag with nothing open stays in the text, and the count cannot fall below zero.
        applies = nColor > 0;
        break;
      case TagKind::SizeClose:
        applies = nSize > 0;
        break;
      case TagKind::BoldClose:
        applies = nBold > 0;
        break;
      default:
        break;
    }
    if (!applies) {  // left as text
      // Moves on by one character only, since a real tag may start before that '>'. In "a < b <b>"
      // the first '<' pairs with the final '>' and fails, and the scan then finds "<b>".
      ++i;
      continue;
    }
    // Closes the span before restyle overwrites cur. "a<b>b</b>c" yields bytes 0 to 1 plain, 4 to
    // 5 bold and 9 to 10 plain, ends excluded.
    flush(static_cast<uint32_t>(i));
    switch (t.kind) {
      case TagKind::ColorOpen:
        if (nColor < kDepth) colors[nColor] = t.color;
        ++nColor;
        break;
      case TagKind::ColorClose:
        --nColor;
        break;
      case TagKind::SizeOpen:
        if (nSize < kDepth) sizes[nSize] = t.size;
        ++nSize;
        break;
      case TagKind::SizeClose:
        --nSize;
        break;
      case TagKind::BoldOpen:
        ++nBold;
        break;
      case TagKind::BoldClose:
        --nBold;
        break;
      case TagKind::None:
        break;
    }
    i = close + 1;
    restyle(static_cast<uint32_t>(i));
  }
  // Tags left open style everything up to the end.
  flush(static_cast<uint32_t>(text.size()));
}

std::string RichText::Strip(std::string_view text) {
  std::vector<TextSpan> spans;
  Parse(text, spans);
  std::string s;
  for (const TextSpan& sp : spans) s.append(text.substr(sp.begin, sp.end - sp.begin));
  return s;
}

}  // namespace eng
