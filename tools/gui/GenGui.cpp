// Draws the GUI's pictures into data/GUI: panels, buttons with their pressed states, bars,
// slider parts, icons, the word mark and the achievement badges. Every shape is a signed
// distance field, so edges are anti-aliased and outlines share one weight.
//   zandorinho_gen_gui <data folder>
#include <stb/stb_image_write.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// A point or offset in pixels. Y grows downwards, since row 0 is the top row of the PNG, so "up"
// in the drawing code means a smaller y.
struct V {
  float x, y;
};
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y}; }
V operator+(V a, V b) { return {a.x + b.x, a.y + b.y}; }
V operator*(V a, float s) { return {a.x * s, a.y * s}; }
float Dot(V a, V b) { return a.x * b.x + a.y * b.y; }
float Len(V a) { return std::sqrt(Dot(a, a)); }

struct C {
  float r, g, b, a;
};
// Takes 0xRRGGBB and divides each byte by 255; alpha comes separately, and bits above the low 24
// are masked away. 0xF28C17 gives 242/255, 140/255 and 23/255.
C Hex(unsigned rgb, float a = 1) {
  return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, a};
}
// Clamping t makes every gradient hold its end colours outside its range instead of running past 0
// to 1, which Save could not store in a byte.
C Mix(C a, C b, float t) {
  t = std::clamp(t, 0.f, 1.f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

using Sdf = std::function<float(V)>;
using Paint = std::function<C(V)>;

// Shapes: negative inside, in pixels.
Sdf Circle(V c, float r) {
  // The lambdas capture by copy, here and in the other shapes, so a shape stays valid after the
  // temporaries it was built from are gone. Combining shapes copies the operands too.
  return [=](V p) { return Len(p - c) - r; };
}
// `half` includes the rounding, so r should not exceed the smaller half size. For half {45, 45}
// and r 28, a point 45 to the right of the centre has q = {28, -17}, giving 28 + 0 - 28 = 0:
// exactly on the edge.
Sdf Box(V c, V half, float r) {
  return [=](V p) {
    V q{std::fabs(p.x - c.x) - half.x + r, std::fabs(p.y - c.y) - half.y + r};
    V m{std::max(q.x, 0.f), std::max(q.y, 0.f)};
    return Len(m) + std::min(std::max(q.x, q.y), 0.f) - r;
  };
}
// h is the position of the nearest point along the segment, clamped to its ends, which makes the
// ends round. a and b must differ, because the division is by the squared segment length.
Sdf Capsule(V a, V b, float r) {
  return [=](V p) {
    V pa = p - a, ba = b - a;
    float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.f, 1.f);
    return Len(pa - ba * h) - r;
  };
}
// Takes the smallest distance to any edge and finds the side by counting crossings, so either
// winding and concave outlines such as the shirt and star work. The list must not be empty, and
// neighbouring points must differ because each edge divides by its squared length.
Sdf Poly(std::vector<V> v) {
  return [=](V p) {
    float d = Dot(p - v[0], p - v[0]);
    float s = 1;
    // j trails i and starts at the last point, so the outline closes itself and the first point
    // must not be repeated at the end.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
      V e = v[j] - v[i], w = p - v[i];
      V b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.f, 1.f);
      d = std::min(d, Dot(b, b));
      // One comparison includes its end and the other does not, so a row passing exactly through a
      // corner is not counted twice. Each crossing on one side of p flips the sign: one crossing
      // leaves s at -1 (inside), none or two leave it at 1.
      bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    // The loop compares squared distances, so a single square root at the end is enough.
    return s * std::sqrt(d);
  };
}
Sdf Union(Sdf a, Sdf b) {
  return [=](V p) { return std::min(a(p), b(p)); };
}
// Keeps what is in a and outside b: negating b swaps its inside and outside, and the larger value
// wins. The order of the arguments matters, unlike in Union.
Sdf Cut(Sdf a, Sdf b) {
  return [=](V p) { return std::max(a(p), -b(p)); };
}
// w is half the band's thickness: r 36 with w 9 covers radii 27 to 45.
Sdf Ring(V c, float r, float w) {
  return [=](V p) { return std::fabs(Len(p - c) - r) - w; };
}
// Subtracting a constant moves the edge outwards by w pixels. Holes shrink by the same amount,
// which is how Icon also gets an outline around inner edges.
Sdf Grow(Sdf a, float w) {
  return [=](V p) { return a(p) - w; };
}

// A canvas with straight (not premultiplied) colour, row by row from the top, starting fully
// transparent. Fills blend over what is already there, so the order of calls is the stacking
// order.
struct Img {
  int w, h;
  std::vector<C> px;
  Img(int w_, int h_) : w(w_), h(h_), px(static_cast<size_t>(w_) * h_, C{0, 0, 0, 0}) {}
  // Source-over, with coverage from the distance (1 px anti-aliasing ramp).
  void Fill(const Sdf& s, const Paint& paint) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Samples at the pixel's centre, so a box edge on a whole coordinate falls between two
        // pixels and stays sharp.
        V p{x + 0.5f, y + 0.5f};
        // A distance of -0.5 or less is full coverage, 0 is half and 0.5 or more is none. This
        // relies on the shape returning distances in pixels; a scaled field would blur or harden
        // the edge.
        float cov = std::clamp(0.5f - s(p), 0.f, 1.f);
        if (cov <= 0) continue;
        C c = paint(p);
        float a = c.a * cov;
        C& d = px[static_cast<size_t>(y) * w + x];
        float oa = a + d.a * (1 - a);
        // A fully transparent paint over an empty pixel gives zero total alpha, and the division
        // below would produce NaN.
        if (oa <= 0) continue;
        // The colour is divided by the resulting alpha because pixels store straight colour. White
        // at a = 0.5 over opaque black gives oa = 1 and 0.5 grey; over an empty pixel it stays
        // white with alpha 0.5, so soft edges do not darken.
        d = {(c.r * a + d.r * d.a * (1 - a)) / oa, (c.g * a + d.g * d.a * (1 - a)) / oa,
             (c.b * a + d.b * d.a * (1 - a)) / oa, oa};
      }
  }
  void Fill(const Sdf& s, C c) {
    Fill(s, [c](V) { return c; });
  }
  // Channels are rounded to the nearest byte, so 0.5 becomes 128, and must lie within 0 to 1.
  // Returns false when the PNG writer reports failure.
  bool Save(const std::string& path) const {
    std::vector<unsigned char> b(px.size() * 4);
    for (size_t i = 0; i < px.size(); ++i) {
      b[i * 4 + 0] = static_cast<unsigned char>(std::lround(px[i].r * 255));
      b[i * 4 + 1] = static_cast<unsigned char>(std::lround(px[i].g * 255));
      b[i * 4 + 2] = static_cast<unsigned char>(std::lround(px[i].b * 255));
      b[i * 4 + 3] = static_cast<unsigned char>(std::lround(px[i].a * 255));
    }
    // Creates the parent folder for each picture, so a name may carry a subfolder, as the badges'
    // "Conquistas/" does.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    return stbi_write_png(path.c_str(), w, h, 4, b.data(), w * 4) != 0;
  }
};

const C kInk = Hex(0x141A33, 0.95f);  // the outline of every icon
// In output pixels and not scaled with the shape, so a shape needs at least 5 pixels of room to
// the canvas edge for its outline to fit.
constexpr float kStroke = 5;          // outline weight in pixels (128-pixel icons)

// The range is in canvas coordinates, not relative to the shape, so moving a shape means moving y0
// and y1 with it. They must differ.
Paint VGrad(C top, C bottom, float y0, float y1) {
  return [=](V p) { return Mix(top, bottom, (p.y - y0) / (y1 - y0)); };
}

// An icon: its silhouette outlined in ink, then its parts.
void Icon(Img& im, const Sdf& silhouette, const std::vector<std::pair<Sdf, Paint>>& parts) {
  im.Fill(Grow(silhouette, kStroke), kInk);
  for (const auto& [s, p] : parts) im.Fill(s, p);
}

// --- text through the bold DejaVu face, as a distance-like coverage mask -----------------
struct Face {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  bool ok = false;
  explicit Face(const char* path) {
    std::ifstream in(path, std::ios::binary);
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that cannot be opened leaves `data` empty, so the emptiness test comes first and
    // keeps stb_truetype from parsing nothing.
    ok = !data.empty() && stbtt_InitFont(&info, data.data(), 0);
  }
};

// Coverage of `text` at `size` px, sheared by `shear` (x += shear * (baseline - y)), centred at c.
std::vector<float> TextMask(Face& f, const std::string& text, float size, float shear, int w, int h, V c) {
  std::vector<float> m(static_cast<size_t>(w) * h, 0);
  if (!f.ok) return m;
  float sc = stbtt_ScaleForPixelHeight(&f.info, size);
  int asc, desc, gap;
  stbtt_GetFontVMetrics(&f.info, &asc, &desc, &gap);
  float width = 0;
  for (char ch : text) {
    int adv, lsb;
    stbtt_GetCodepointHMetrics(&f.info, ch, &adv, &lsb);
    width += adv * sc;
  }
  float pen = c.x - width / 2;
  // `desc` is negative in stb_truetype, so this puts the middle of the ascent-to-descent span at
  // c.y. The centring uses the font's metrics, not the ink of the particular letters.
  float base = c.y + (asc + desc) * sc / 2;
  for (char ch : text) {
    int adv, lsb, x0, y0, x1, y1;
    stbtt_GetCodepointHMetrics(&f.info, ch, &adv, &lsb);
    stbtt_GetCodepointBitmapBox(&f.info, ch, sc, sc, &x0, &y0, &x1, &y1);
    int gw = x1 - x0, gh = y1 - y0;
    // Glyphs without ink, such as a space, have an empty box; they skip the drawing but still move
    // the pen below.
    if (gw > 0 && gh > 0) {
      std::vector<unsigned char> g(static_cast<size_t>(gw) * gh);
      stbtt_MakeCodepointBitmap(&f.info, g.data(), gw, gh, gw, sc, sc, ch);
      for (int y = 0; y < gh; ++y)
        for (int x = 0; x < gw; ++x) {
          float gy = base + y0 + y;
          // Rows above the baseline move right and rows below move left. With shear 0.2, a row 100
          // pixels above the baseline shifts by 20.
          int px = static_cast<int>(std::lround(pen + x0 + x + shear * (base - gy)));
          int py = static_cast<int>(gy);
          if (px < 0 || py < 0 || px >= w || py >= h) continue;
          float& d = m[static_cast<size_t>(py) * w + px];
          // Neighbouring sheared glyphs can overlap; taking the maximum keeps a later glyph's
          // empty or soft pixels from erasing an earlier one.
          d = std::max(d, g[y * gw + x] / 255.f);
        }
    }
    pen += adv * sc;
  }
  return m;
}

// Paints a mask grown by `grow` pixels (an outline) in colour c.
void FillMask(Img& im, const std::vector<float>& m, float grow, const Paint& paint) {
  int r = static_cast<int>(std::ceil(grow));
  std::vector<float> g = m;
  if (r > 0) {
    for (int y = 0; y < im.h; ++y)
      for (int x = 0; x < im.w; ++x) {
        float best = 0;
        // One pixel more than the rounded-up radius, so that the whole fade-out below fits in the
        // window.
        for (int dy = -r - 1; dy <= r + 1; ++dy)
          for (int dx = -r - 1; dx <= r + 1; ++dx) {
            int sx = x + dx, sy = y + dy;
            if (sx < 0 || sy < 0 || sx >= im.w || sy >= im.h) continue;
            float v = m[static_cast<size_t>(sy) * im.w + sx];
            if (v <= 0) continue;
            // Full strength up to `grow` pixels away, then a one-pixel fade. For grow 3, a
            // distance of 3 gives 1 and a distance of 4 gives 0.
            float fall = std::clamp(grow + 1 - std::sqrt(float(dx * dx + dy * dy)), 0.f, 1.f);
            best = std::max(best, v * fall);
          }
        // Results go to a copy because later pixels still need the original values of `m`; writing
        // in place would spread the outline further and further.
        g[static_cast<size_t>(y) * im.w + x] = best;
      }
  }
  for (int y = 0; y < im.h; ++y)
    for (int x = 0; x < im.w; ++x) {
      float cov = g[static_cast<size_t>(y) * im.w + x];
      if (cov <= 0) continue;
      C c = paint({x + 0.5f, y + 0.5f});
      float a = c.a * cov;
      C& d = im.px[static_cast<size_t>(y) * im.w + x];
      float oa = a + d.a * (1 - a);
      d = {(c.r * a + d.r * d.a * (1 - a)) / oa, (c.g * a + d.g * d.a * (1 - a)) / oa,
           (c.b * a + d.b * d.a * (1 - a)) / oa, oa};
    }
}

// --- the pictures ---------------------------------------------------------------------------
// A button face with a darker lower edge; pressed, the face sinks onto the edge.
Img Button(C top, C bottom, C edge, bool pressed) {
  Img im(96, 96);
  float sink = pressed ? 6 : 0;
  im.Fill(Box({48, 50}, {45, 44}, 22), kInk);
  im.Fill(Box({48, 52}, {42, 40}, 19), edge);
  // The gradient range stays at 8 to 80 in both states; below 80 the pressed face simply keeps the
  // bottom colour.
  im.Fill(Box({48, 44 + sink}, {42, 36 - sink * 0.5f}, 19), VGrad(top, bottom, 8, 80));
  // A soft gloss on the upper half of the face.
  im.Fill(Box({48, 26 + sink}, {34, 12}, 12), C{1, 1, 1, pressed ? 0.10f : 0.22f});
  return im;
}

// Ten corners, 36 degrees apart, alternate between the tip radius r1 and the notch radius r2. The
// start angle of -90 degrees points the first tip up.
Sdf Star(V c, float r1, float r2) {
  std::vector<V> pts;
  for (int i = 0; i < 10; ++i) {
    float a = -3.14159265f / 2 + i * 3.14159265f / 5;
    float r = i % 2 ? r2 : r1;
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return Poly(pts);
}

void Coin(Img& im, V c, float r) {
  Icon(im, Circle(c, r),
       {{Circle(c, r), VGrad(Hex(0xFFE27A), Hex(0xE8A317), c.y - r, c.y + r)},
        {Ring(c, r * 0.72f, r * 0.06f), [](V) { return Hex(0xC98A10); }},
        {Star(c, r * 0.45f, r * 0.2f), [](V) { return Hex(0xFFF4C2); }}});
}

// The outline is five points, widest at c.y - 0.2r. The lighter top facet and the lower triangle
// share that line, and the triangle stops at 0.95r, just short of the tip, so it stays inside the
// body.
void Emerald(Img& im, V c, float r) {
  std::vector<V> outer = {{c.x - r * 0.55f, c.y - r * 0.8f},
                          {c.x + r * 0.55f, c.y - r * 0.8f},
                          {c.x + r, c.y - r * 0.2f},
                          {c.x, c.y + r},
                          {c.x - r, c.y - r * 0.2f}};
  Sdf gem = Poly(outer);
  Icon(im, gem,
       {{gem, VGrad(Hex(0x7BFFC8), Hex(0x0E9E5E), c.y - r, c.y + r)},
        {Poly({{c.x - r * 0.55f, c.y - r * 0.8f},
               {c.x + r * 0.55f, c.y - r * 0.8f},
               {c.x + r * 0.3f, c.y - r * 0.2f},
               {c.x - r * 0.3f, c.y - r * 0.2f}}),
         [](V) { return Hex(0xB8FFE2); }},
        {Poly({{c.x - r * 0.3f, c.y - r * 0.2f}, {c.x + r * 0.3f, c.y - r * 0.2f}, {c.x, c.y + r * 0.95f}}),
         [](V) { return Hex(0x2EE59D); }}});
}

// The parts are joined into one silhouette first, so the ink runs round the whole trophy and not
// between cup, handles, stem and base. The colours are arguments so that the grey and white
// variants share the drawing.
void Trophy(Img& im, V c, float s, C top, C bottom) {
  Sdf cup = Union(Poly({{c.x - 34 * s, c.y - 40 * s},
                        {c.x + 34 * s, c.y - 40 * s},
                        {c.x + 24 * s, c.y + 4 * s},
                        {c.x - 24 * s, c.y + 4 * s}}),
                  Circle({c.x, c.y - 8 * s}, 24 * s));
  Sdf handles =
      Union(Ring({c.x - 34 * s, c.y - 22 * s}, 14 * s, 4 * s), Ring({c.x + 34 * s, c.y - 22 * s}, 14 * s, 4 * s));
  Sdf stem = Box({c.x, c.y + 20 * s}, {7 * s, 14 * s}, 2 * s);
  Sdf base = Box({c.x, c.y + 40 * s}, {26 * s, 8 * s}, 4 * s);
  Sdf all = Union(Union(cup, handles), Union(stem, base));
  Paint gold = VGrad(top, bottom, c.y - 40 * s, c.y + 48 * s);
  Icon(im, all, {{all, gold}, {Box({c.x - 12 * s, c.y - 20 * s}, {5 * s, 14 * s}, 4 * s), [](V) {
                                 return C{1, 1, 1, 0.35f};
                               }}});
}

// The shaft begins at c.x - 16s while the head ends at c.x - 6s; the overlap leaves no seam
// between them.
Sdf ArrowLeft(V c, float s) {
  return Union(Poly({{c.x - 40 * s, c.y}, {c.x - 6 * s, c.y - 30 * s}, {c.x - 6 * s, c.y + 30 * s}}),
               Box({c.x + 12 * s, c.y}, {28 * s, 11 * s}, 4 * s));
}

Sdf Speaker(V c) {
  return Union(Box({c.x - 30, c.y}, {12, 16}, 3),
               Poly({{c.x - 24, c.y - 16}, {c.x + 4, c.y - 38}, {c.x + 4, c.y + 38}, {c.x - 24, c.y + 16}}));
}

// The screen is a real hole. Icon's outline narrows it from 15 by 26 to 10 by 21 half size, and
// the rest stays transparent.
Sdf Phone(V c) { return Cut(Box(c, {22, 38}, 8), Box({c.x, c.y - 3}, {15, 26}, 3)); }

Sdf Gear(V c, float r) {
  Sdf g = Circle(c, r * 0.72f);
  for (int i = 0; i < 8; ++i) {
    float a = i * 3.14159265f / 4;
    g = Union(g, Capsule(c, {c.x + r * std::cos(a), c.y + r * std::sin(a)}, r * 0.16f));
  }
  // The hub hole is cut last because the teeth are capsules starting at the centre; cutting the
  // disc earlier would let them fill the hole again.
  return Cut(g, Circle(c, r * 0.3f));
}

Sdf Shirt(V c, float s) {
  return Poly({{c.x - 16 * s, c.y - 40 * s},
               {c.x + 16 * s, c.y - 40 * s},
               {c.x + 46 * s, c.y - 22 * s},
               {c.x + 34 * s, c.y},
               {c.x + 24 * s, c.y - 6 * s},
               {c.x + 24 * s, c.y + 40 * s},
               {c.x - 24 * s, c.y + 40 * s},
               {c.x - 24 * s, c.y - 6 * s},
               {c.x - 34 * s, c.y},
               {c.x - 46 * s, c.y - 22 * s}});
}

Sdf Cap(V c, float s) {
  // The box begins at the circle's centre line, c.y + 10s, and removes everything below it, which
  // leaves the upper half as the dome.
  Sdf dome = Cut(Circle({c.x, c.y + 10 * s}, 36 * s), Box({c.x, c.y + 40 * s}, {60 * s, 30 * s}, 0));
  return Union(dome, Box({c.x + 24 * s, c.y + 14 * s}, {36 * s, 6 * s}, 5 * s));
}

Sdf Glasses(V c, float s) {
  // Each ring's outer edge ends 3s from the centre, and the bridge reaches 10s to either side, so
  // it ends within the frames and does not poke into the lenses.
  return Union(Union(Ring({c.x - 24 * s, c.y}, 16 * s, 5 * s), Ring({c.x + 24 * s, c.y}, 16 * s, 5 * s)),
               Box(c, {10 * s, 3 * s}, 2 * s));
}

// A failed picture is reported and the run goes on; `count` rises only for files that were
// written.
void Save(const Img& im, const std::string& dir, const std::string& name, int& count) {
  if (!im.Save(dir + "/" + name + ".png"))
    std::fprintf(stderr, "could not write %s\n", name.c_str());
  else
    ++count;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: zandorinho_gen_gui <data folder>\n");
    return 2;
  }
  std::string dir = std::string(argv[1]) + "/GUI";
  Face bold("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
  // Checked before anything is drawn, so a missing font ends the run without leaving a partial set
  // of pictures.
  if (!bold.ok) {
    std::fprintf(stderr, "DejaVuSans-Bold.ttf not found (fonts-dejavu-core)\n");
    return 1;
  }
  int n = 0;
  const C white{1, 1, 1, 1};

  // Panels and bands (9-slice, 2 pixels per GUI unit).
  {
    Img im(96, 96);
    im.Fill(Box({48, 48}, {47, 47}, 30), Hex(0x0E1326, 0.55f));
    im.Fill(Box({48, 48}, {45, 45}, 28), Hex(0x1B2340, 0.78f));
    // Cutting a box 3 pixels smaller on every side leaves a thin rim. The inner radius is also 3
    // less (25 against 28), which keeps the rim equally wide round the corners.
    im.Fill(Cut(Box({48, 48}, {45, 45}, 28), Box({48, 48}, {42, 42}, 25)), C{1, 1, 1, 0.12f});
    Save(im, dir, "painel", n);
  }
  {
    Img im(64, 64);
    im.Fill(Box({32, 32}, {31, 31}, 14), VGrad(Hex(0x34427A, 0.9f), Hex(0x242F5C, 0.9f), 0, 64));
    im.Fill(Box({32, 14}, {27, 9}, 9), C{1, 1, 1, 0.06f});
    Save(im, dir, "faixa", n);
    Img pb(64, 64);
    pb.Fill(Box({32, 32}, {31, 31}, 14), VGrad(Hex(0x5A5F6E, 0.85f), Hex(0x474B57, 0.85f), 0, 64));
    Save(pb, dir, "faixa_pb", n);
    Img sel(64, 64);
    sel.Fill(Box({32, 32}, {31, 31}, 20), Hex(0x0E1326, 0.65f));
    sel.Fill(Cut(Box({32, 32}, {31, 31}, 20), Box({32, 32}, {28, 28}, 17)), Hex(0xF5A623, 0.8f));
    Save(sel, dir, "selecao_idioma", n);
  }
  // Buttons: normal and pressed.
  struct B {
    const char* name;
    unsigned top, bottom, edge;
  } buttons[] = {
      {"botao", 0xFFC84A, 0xF28C17, 0xB35A0A},         {"botao_verde", 0x7EE07A, 0x31B14E, 0x1C7A34},
      {"botao_inativo", 0xB9BEC8, 0x8E95A3, 0x60677A}, {"botao_selecionado", 0x6DB6FF, 0x2F74DB, 0x1D4C99},
      {"botao_moeda", 0xFFEB85, 0xF2B61F, 0xA8780A},   {"botao_moeda_inativo", 0xC9C2A0, 0x9E9676, 0x6E6850}};
  for (const B& b : buttons) {
    Save(Button(Hex(b.top), Hex(b.bottom), Hex(b.edge), false), dir, b.name, n);
    Save(Button(Hex(b.top), Hex(b.bottom), Hex(b.edge), true), dir, std::string(b.name) + "_pressionado", n);
  }
  // Bars, slider, lines, flat colours.
  {
    Img bar(64, 40);
    bar.Fill(Box({32, 20}, {31, 19}, 12), Hex(0x0E1326, 0.9f));
    bar.Fill(Box({32, 20}, {28, 16}, 10), VGrad(Hex(0x9BFF6B), Hex(0x1FB86A), 4, 36));
    bar.Fill(Box({32, 12}, {24, 5}, 5), C{1, 1, 1, 0.3f});
    Save(bar, dir, "barra", n);
    Img track(96, 40);
    track.Fill(Box({48, 20}, {47, 19}, 19), kInk);
    track.Fill(Box({48, 20}, {44, 16}, 16), VGrad(Hex(0x0B1024), Hex(0x2A3560), 4, 36));
    Save(track, dir, "slider_fundo", n);
    for (int on = 0; on < 2; ++on) {
      Img k(80, 80);
      k.Fill(Circle({40, 40}, 37), kInk);
      k.Fill(Circle({40, 40}, 33),
             on ? VGrad(Hex(0x8CF08A), Hex(0x2FA84F), 8, 72) : VGrad(Hex(0xE2E5EA), Hex(0x9AA0AC), 8, 72));
      k.Fill(Circle({34, 30}, 12), C{1, 1, 1, 0.35f});
      Save(k, dir, on ? "slider_ligado" : "slider_desligado", n);
    }
    Img dash(32, 4);
    // Covers x 1 to 17 of 32, so dash and gap are 16 pixels each when the picture is repeated.
    dash.Fill(Box({9, 2}, {8, 2}, 1), C{1, 1, 1, 0.7f});
    Save(dash, dir, "tracejado", n);
    Img w(4, 4), b(4, 4);
    // The box reaches from -1 to 5 on a 4-pixel canvas, so every pixel is fully covered and no
    // soft edge remains.
    w.Fill(Box({2, 2}, {3, 3}, 0), white);
    b.Fill(Box({2, 2}, {3, 3}, 0), C{0, 0, 0, 1});
    Save(w, dir, "branco", n);
    Save(b, dir, "preto", n);
  }
  // Icons (128 x 128).
  V c{64, 64};
  {
    Img im(128, 128);
    Coin(im, c, 52);
    Save(im, dir, "moeda", n);
  }
  {
    Img im(128, 128);
    Emerald(im, c, 54);
    Save(im, dir, "esmeralda", n);
  }
  {
    Img im(128, 128);
    Sdf u = Cut(Circle({64, 58}, 46), Circle({64, 58}, 20));
    // Removes the ring's lower half, from y 58 down; the legs start at that same height and
    // continue the arch.
    u = Cut(u, Box({64, 100}, {60, 42}, 0));
    Sdf legs = Union(Box({30, 82}, {12, 24}, 2), Box({98, 82}, {12, 24}, 2));
    Sdf tips = Union(Box({30, 104}, {12, 8}, 2), Box({98, 104}, {12, 8}, 2));
    Sdf all = Union(Union(u, legs), tips);
    // The tips overlap the legs between y 96 and 106, so they are listed second to be painted over
    // the red.
    Icon(im, all,
         {{Union(u, legs), VGrad(Hex(0xFF5A4E), Hex(0xC41E1E), 10, 110)},
          {tips, VGrad(Hex(0xF2F4F8), Hex(0xA9B0BC), 96, 112)}});
    Save(im, dir, "ima", n);
  }
  {
    // The latifas saved: a heart with a shine.
    Img im(128, 128);
    Sdf heart = Union(Union(Circle({42, 46}, 26), Circle({86, 46}, 26)), Poly({{18, 58}, {110, 58}, {64, 112}}));
    Icon(im, heart, {{heart, VGrad(Hex(0xFF8FB8), Hex(0xE0245E), 20, 112)}, {Circle({38, 40}, 9), [](V) {
                                                                               return Hex(0xFFE3EE);
                                                                             }}});
    Save(im, dir, "latifa", n);
  }
  {
    Img im(128, 128);
    Trophy(im, {64, 62}, 1.0f, Hex(0xFFE27A), Hex(0xE39B12));
    Save(im, dir, "trofeu", n);
    Img pb(128, 128);
    Trophy(pb, {64, 62}, 1.0f, Hex(0xC4C7CE), Hex(0x7D838F));
    Save(pb, dir, "conquista_pb", n);
    Img ach(128, 128);
    Trophy(ach, {64, 62}, 0.95f, Hex(0xFFFFFF), Hex(0xDDE3F0));
    Save(ach, dir, "conquistas", n);
  }
  // The shape serves as both silhouette and only part, so its holes and gaps show the ink or stay
  // clear. The gradient covers the full canvas height, giving all these icons the same shading at
  // the same height.
  auto whiteIcon = [&](const std::string& name, Sdf s) {
    Img im(128, 128);
    Icon(im, s, {{s, VGrad(white, Hex(0xDDE3F0), 0, 128)}});
    Save(im, dir, name, n);
  };
  whiteIcon("seta_esquerda", ArrowLeft(c, 1.2f));
  whiteIcon("seta_direita", Union(Poly({{110, 64}, {70, 100}, {70, 28}}), Box({48, 64}, {30, 13}, 4)));
  whiteIcon("seta_cima", Union(Poly({{64, 18}, {100, 58}, {28, 58}}), Box({64, 80}, {13, 30}, 4)));
  whiteIcon("seta_baixo", Union(Poly({{64, 110}, {100, 70}, {28, 70}}), Box({64, 48}, {13, 30}, 4)));
  // The box covers x 12 to 68 and removes the left half of each ring, leaving two sound waves to
  // the right of the speaker.
  whiteIcon("som_ligado", Union(Speaker(c), Union(Cut(Ring({68, 64}, 20, 5), Box({40, 64}, {28, 60}, 0)),
                                                  Cut(Ring({68, 64}, 38, 5), Box({40, 64}, {28, 60}, 0)))));
  whiteIcon("som_desligado",
            Union(Speaker({56, 64}), Union(Capsule({84, 46}, {112, 82}, 5), Capsule({84, 82}, {112, 46}, 5))));
  whiteIcon("vibrar_ligado",
            Union(Phone(c), Union(Union(Capsule({22, 44}, {22, 84}, 4), Capsule({106, 44}, {106, 84}, 4)),
                                  Union(Capsule({10, 52}, {10, 76}, 4), Capsule({118, 52}, {118, 76}, 4)))));
  whiteIcon("vibrar_desligado", Phone(c));
  whiteIcon("menu", Union(Union(Box({64, 36}, {40, 8}, 6), Box({64, 64}, {40, 8}, 6)), Box({64, 92}, {40, 8}, 6)));
  whiteIcon("pausa", Union(Box({44, 64}, {13, 40}, 4), Box({84, 64}, {13, 40}, 4)));
  whiteIcon("jogar", Poly({{36, 20}, {108, 64}, {36, 108}}));
  {
    // Play again: a ring that is cut open, with an arrow head.
    Sdf ring = Cut(Ring(c, 36, 9), Poly({{64, 64}, {128, 0}, {128, 40}}));
    Sdf head = Poly({{84, 8}, {116, 38}, {78, 48}});
    whiteIcon("jogar_de_novo", Union(ring, head));
  }
  whiteIcon("customizar", Shirt(c, 1.1f));
  whiteIcon("opcoes", Gear(c, 52));
  whiteIcon("coberturas", Cap({58, 62}, 1.2f));
  whiteIcon("roupas", Shirt(c, 1.1f));
  whiteIcon("oculos", Glasses(c, 1.3f));

  // The compact counter's backdrop: a panel with the coin and the emerald.
  {
    // The panel hugs the two rows (the counters sit at 96 and 158 of its 230 units).
    Img im(460, 460);
    im.Fill(Box({216, 294}, {206, 140}, 48), Hex(0x1B2340, 0.78f));
    im.Fill(Cut(Box({216, 294}, {206, 140}, 48), Box({216, 294}, {200, 134}, 42)), C{1, 1, 1, 0.12f});
    Coin(im, {90, 232}, 44);
    Emerald(im, {90, 356}, 46);
    Save(im, dir, "hud", n);
  }
  // The word mark: bold, tilted, white with a dark outline over an orange shadow.
  {
    Img im(1314, 504);
    auto m = TextMask(bold, "Zandorinho", 230, 0.2f, im.w, im.h, {657, 250});
    std::vector<float> shadow(m.size(), 0);
    // Copies the mask 8 pixels right and 14 down. The loop limits keep the target inside the
    // picture, as an overrunning x would wrap into the next row.
    for (int y = 0; y + 14 < im.h; ++y)
      for (int x = 0; x + 8 < im.w; ++x)
        shadow[static_cast<size_t>(y + 14) * im.w + x + 8] = m[static_cast<size_t>(y) * im.w + x];
    // Painted from widest to narrowest, since each layer covers the middle of the one before.
    // Visible in the end are the offset dark shadow, about 7 pixels of dark outline, about 7 of
    // orange, and the white letters on top.
    FillMask(im, shadow, 14, [](V) { return Hex(0x0E1326, 0.85f); });
    FillMask(im, m, 14, [](V) { return Hex(0x0E1326); });
    FillMask(im, m, 7, VGrad(Hex(0xFFD05A), Hex(0xF07A12), 120, 380));
    FillMask(im, m, 0, VGrad(white, Hex(0xFFF1C8), 120, 380));
    Save(im, dir, "logo", n);
  }
  // The screen-adjustment test picture: a frame, a grid and a circle that must stay round.
  {
    Img im(360, 640);
    im.Fill(Box({180, 320}, {180, 320}, 0), Hex(0x1B2340));
    for (int i = 1; i < 6; ++i) im.Fill(Box({i * 60.f, 320}, {1, 320}, 0), C{1, 1, 1, 0.25f});
    for (int i = 1; i < 11; ++i) im.Fill(Box({180, i * 58.f}, {180, 1}, 0), C{1, 1, 1, 0.25f});
    // An 8-pixel frame along the picture's border, drawn after the grid so that it covers the ends
    // of the lines.
    im.Fill(Cut(Box({180, 320}, {180, 320}, 0), Box({180, 320}, {172, 312}, 0)), Hex(0xF5A623));
    im.Fill(Ring({180, 320}, 120, 4), white);
    Save(im, dir, "ajuste_de_tela", n);
  }
  // Achievement badges: a medal with the achievement's number.
  const unsigned ribbon[] = {0x2F74DB, 0xC8643B, 0x31B14E, 0x8E44AD, 0xE0B020, 0xD9435E};
  for (int i = 1; i <= 34; ++i) {
    Img im(128, 128);
    Sdf band = Union(Poly({{40, 4}, {60, 4}, {72, 50}, {52, 50}}), Poly({{68, 4}, {88, 4}, {76, 50}, {56, 50}}));
    // With radius 44 at y 78 the medal ends at 122, and the 5-pixel outline at 127, just inside
    // the canvas. It also covers the lower ends of the ribbon, which reach y 50.
    Sdf medal = Circle({64, 78}, 44);
    Icon(im, Union(band, medal),
         {{band, [&](V) { return Hex(ribbon[i % 6]); }},
          {medal, VGrad(Hex(0xFFE27A), Hex(0xD98E10), 34, 122)},
          {Ring({64, 78}, 34, 3), [](V) { return Hex(0xB87808); }}});
    char code[8];
    std::snprintf(code, sizeof code, "%d", i);
    auto m = TextMask(bold, code, 44, 0, im.w, im.h, {64, 80});
    FillMask(im, m, 3, [](V) { return Hex(0x5A3A04); });
    FillMask(im, m, 0, [](V) { return C{1, 1, 1, 1}; });
    // Exactly large enough: "Conquistas/C034" is 15 characters plus the terminator. A longer
    // folder name or a four-digit number would be cut off by snprintf.
    char name[16];
    std::snprintf(name, sizeof name, "Conquistas/C%03d", i);
    Save(im, dir, name, n);
  }
  {
    // The application's icon (desktop menus, the web page's home-screen icon): an emerald
    // and a coin on the sky of the village.
    Img im(256, 256);
    im.Fill(Box({128, 128}, {124, 124}, 52), kInk);
    im.Fill(Box({128, 128}, {118, 118}, 48), VGrad(Hex(0x7FD3FF), Hex(0x2E7BD6), 10, 246));
    // Cutting away everything from y 6 to 186 leaves the bottom 60 pixels of the same rounded
    // square, so the ground follows the sky's lower corners exactly.
    im.Fill(Cut(Box({128, 128}, {118, 118}, 48), Box({128, 96}, {130, 90}, 0)),
            VGrad(Hex(0xF1C27A), Hex(0xC98A3A), 186, 246));
    Coin(im, {178, 170}, 50);
    Emerald(im, {112, 118}, 84);
    Save(im, dir, "icone", n);
  }
  std::printf("%d pictures written to %s\n", n, dir.c_str());
  return 0;
}
