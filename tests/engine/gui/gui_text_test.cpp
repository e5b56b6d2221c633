#include <gtest/gtest.h>

#include <string>

#include "engine/core/Math.h"
#include "engine/gui/GUIStyle.h"
#include "engine/gui/RichText.h"
#include "engine/gui/TextRenderer.h"

using namespace eng;

namespace {
struct Piece {
  std::string text;
  bool hasColor;
  uint32_t rgb;
  int size;
  bool bold;
};
std::vector<Piece> Pieces(std::string_view s) {
  std::vector<TextSpan> spans;
  RichText::Parse(s, spans);
  std::vector<Piece> out;
  for (const TextSpan& t : spans) {
    uint32_t rgb = (static_cast<uint32_t>(std::lround(t.color.r * 255)) << 16) |
                   (static_cast<uint32_t>(std::lround(t.color.g * 255)) << 8) |
                   static_cast<uint32_t>(std::lround(t.color.b * 255));
    out.push_back({std::string(s.substr(t.begin, t.end - t.begin)), t.hasColor, t.hasColor ? rgb : 0, t.size, t.bold});
  }
  return out;
}
}  // namespace

TEST(RichText, ParsesTagsAndLeavesUnknownOnesAsText) {
  struct Case {
    const char* in;
    const char* plain;
  } cases[] = {
      {"plain", "plain"},
      {"<color='silver'>?\?\?\?\?</color>", "?\?\?\?\?"},
      {"a<b>b</b>c", "abc"},
      {"<size=40>big</size> <size='20'>small</size>", "big small"},
      {"<i>italic</i>", "<i>italic</i>"},                          // not ours
      {"<color='nosuch'>x</color>", "<color='nosuch'>x</color>"},  // unknown colour name
      {"<color=#12345>x</color>", "<color=#12345>x</color>"},      // bad hex
      {"</b>stray", "</b>stray"},                                  // closing what was never open
      {"1 < 2 > 0", "1 < 2 > 0"},
      {"open <b", "open <b"},
      {"<size=abc>x</size>", "<size=abc>x</size>"},
  };
  for (const Case& c : cases) EXPECT_EQ(RichText::Strip(c.in), c.plain) << c.in;
}

TEST(RichText, NestedSpansCarryColourSizeAndWeight) {
  auto p = Pieces("A<color=#ff8000>B<b>C<size=50>D</size></b></color><color=#11223380>E</color>");
  ASSERT_EQ(p.size(), 5u);
  EXPECT_FALSE(p[0].hasColor);
  EXPECT_EQ(p[1].text, "B");
  EXPECT_EQ(p[1].rgb, 0xFF8000u);
  EXPECT_TRUE(p[2].bold);
  EXPECT_EQ(p[2].rgb, 0xFF8000u);
  EXPECT_EQ(p[3].size, 50);
  EXPECT_TRUE(p[3].bold);
  EXPECT_EQ(p[4].rgb, 0x112233u);
  Color c;
  ASSERT_TRUE(RichText::HexColor("#11223380", c));
  EXPECT_NEAR(c.a, 0x80 / 255.0f, 1e-6f);
}

TEST(TextLayout, BreaksLinesWrapsWordsAndAligns) {
  TextSettings s;
  s.fontSize = 20;
  const TextLayout& one = TextRenderer::Layout("Olá mundo", s, 0, 0);
  ASSERT_FALSE(one.glyphs.empty()) << "the DejaVu font must load";
  EXPECT_EQ(one.lines, 1);
  EXPECT_EQ(TextRenderer::Layout("a\nb\nc", s, 0, 0).lines, 3);
  // Wrapping at a width that fits one word per line.
  s.wordWrap = true;
  float wordW = TextRenderer::Layout("Grüß", s, 0, 0).width;
  const TextLayout& wrapped = TextRenderer::Layout("Grüß Grüß Grüß", s, wordW + 4, 0);
  EXPECT_EQ(wrapped.lines, 3);
  EXPECT_LE(wrapped.width, wordW + 4);
  // A word longer than the box breaks inside the word instead of overflowing forever.
  EXPECT_GT(TextRenderer::Layout("Zandorinhoooooooo", s, wordW, 0).lines, 1);
  // Alignment: centred text in a 300 px box starts near (300 - w) / 2; right-aligned ends at 300.
  s.wordWrap = false;
  float w = TextRenderer::Layout("Hello", s, 0, 0).width;
  s.alignment = TextAnchor::MiddleCenter;
  const TextLayout& mid = TextRenderer::Layout("Hello", s, 300, 100);
  EXPECT_NEAR(mid.glyphs.front().x, (300 - w) / 2, 1.5f);
  EXPECT_GT(mid.glyphs.front().y, 30.0f);
  s.alignment = TextAnchor::LowerRight;
  const TextLayout& br = TextRenderer::Layout("Hello", s, 300, 100);
  EXPECT_NEAR(br.glyphs.front().x, 300 - w, 1.5f);
}

TEST(TextLayout, MeasuresEveryLanguageAndRichSizes) {
  TextSettings s;
  s.fontSize = 24;
  // Latin-1 and Latin Extended-A glyphs exist (no fallback '?' of the same advance as 'ő').
  for (const char* t : {"Olá! ¡Hola! Grüß dich! Ça va? Hello!", "Łódź ő ű Œ š"}) {
    Vector2 m = TextRenderer::Measure(t, s);
    EXPECT_GT(m.x, 100.0f) << t;
    EXPECT_NEAR(m.y, 24 * 1.16f, 6.0f) << t;
  }
  float small = TextRenderer::Measure("abc", s).x;
  float big = TextRenderer::Measure("<size=48>abc</size>", s).x;
  EXPECT_NEAR(big, small * 2, small * 0.15f);
  // Markup is not measured when rich text is off.
  s.richText = false;
  EXPECT_GT(TextRenderer::Measure("<b>abc</b>", s).x, small * 2);
  // Malformed UTF-8 does not stop the layout.
  EXPECT_EQ(TextRenderer::Layout("a\xC3(b", s, 0, 0).glyphs.size(), 4u);
}

TEST(TextLayout, StyleCalcSizeAndHeightIncludePadding) {
  GUIStyle st("t");
  st.fontSize = 30;
  st.padding = {10, 10, 5, 5};
  st.wordWrap = true;
  Vector2 sz = st.CalcSize("Zandorinho");
  EXPECT_GT(sz.x, 20.0f + 100);
  float h1 = st.CalcHeight("um dois tres quatro", 2000);
  float h2 = st.CalcHeight("um dois tres quatro", 120);
  EXPECT_NEAR(h1, sz.y, 1.0f);
  EXPECT_GT(h2, h1 * 1.8f);
}

// A HUD counter lays out a new text every frame: stale layouts are recycled for the next
// ones, so the cache stays small, and a recycled layout holds only its own text's glyphs.
TEST(TextLayout, ChangingTextRecyclesStaleLayouts) {
  TextSettings s;
  s.fontSize = 22;
  s.richText = false;
  const float ref = TextRenderer::Layout("7", s, 0, 0).width;
  const size_t antes = TextRenderer::cachedLayouts();
  for (int i = 0; i < 1500; ++i) {
    // Long texts first, so later short ones land in entries that held more glyphs.
    const std::string t = i < 750 ? "distancia " + std::to_string(100000 + i) : std::to_string(i);
    const TextLayout& l = TextRenderer::Layout(t, s, 0, 0);
    ASSERT_EQ(l.glyphs.size(), t.size()) << t;
    TextRenderer::EndFrame();
  }
  EXPECT_LT(TextRenderer::cachedLayouts(), antes + 200);
  for (int i = 0; i < 200; ++i) TextRenderer::EndFrame();
  const TextLayout& again = TextRenderer::Layout("7", s, 0, 0);
  ASSERT_EQ(again.glyphs.size(), 1u);
  EXPECT_FLOAT_EQ(again.width, ref);
}
