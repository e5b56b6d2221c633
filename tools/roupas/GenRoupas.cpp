// Draws the character's body textures from data/PartesZandorinho/partes.json into
// data/PartesZandorinho/Texturas: one 256 x 256 picture per clothes item (the shirt front with
// its print at the top left, the fabric of the back and sleeves at the top right, white where
// skin, shorts and shoes sample) and the blend textures of headgear and glasses (soft shadows
// over the head's region at the bottom left). The atlas layout matches the model's uvs
// (game/modeling/ModeloZandorinho.cpp).
//   zandorinho_gen_roupas <data folder>
#include <stb/stb_image_write.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;
// Side of the square picture in pixels. The pixel buffer, the bounds test in Pinta and the row
// stride handed to the PNG writer all derive from it, while many shapes below use literal
// coordinates that assume 256.
constexpr int kTam = 256;
// Must stay half of kTam, since the four regions tile the picture two by two. It is also the side
// of the text masks.
constexpr int kRegiao = 128;  // chest, fabric, head and white are 128 x 128 each

// Straight (not premultiplied) colour with channels from 0 to 1. The default is opaque white.
struct C {
  float r = 1, g = 1, b = 1, a = 1;
};
// Reads "#RRGGBB"; a string of another length or without the leading # becomes magenta, which is
// easy to spot on the model. "#FF8000" gives r = 1, g = 128 / 255 = 0.502, b = 0. Alpha comes only
// from the argument.
C Hex(const std::string& s, float a = 1) {
  unsigned v = s.size() == 7 && s[0] == '#' ? static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16)) : 0xFF00FF;
  return {((v >> 16) & 255) / 255.f, ((v >> 8) & 255) / 255.f, (v & 255) / 255.f, a};
}
// Scales brightness and keeps alpha. Factors below 1 darken; the upper clamp matters only for
// factors above 1.
C Tom(C c, float f) { return {std::min(1.f, c.r * f), std::min(1.f, c.g * f), std::min(1.f, c.b * f), c.a}; }

struct Img {
  std::vector<C> px = std::vector<C>(kTam * kTam, C{1, 1, 1, 1});
  // Blends one pixel over what is already there, so later calls cover earlier ones. Points off the
  // canvas are ignored, which lets shapes run past its edges. Black at coverage 0.25 over opaque
  // white leaves 0.75 grey, still opaque.
  void Pinta(int x, int y, C c, float cobertura = 1) {
    if (x < 0 || y < 0 || x >= kTam || y >= kTam) return;
    float a = std::clamp(c.a * cobertura, 0.f, 1.f);
    C& d = px[static_cast<size_t>(y) * kTam + x];
    float oa = a + d.a * (1 - a);
    // With both source and destination fully transparent the divisions below would be 0 / 0.
    if (oa <= 0) return;
    d.r = (c.r * a + d.r * d.a * (1 - a)) / oa;
    d.g = (c.g * a + d.g * d.a * (1 - a)) / oa;
    d.b = (c.b * a + d.b * d.a * (1 - a)) / oa;
    d.a = oa;
  }
  // Rounds to the nearest byte instead of truncating, so 0.5 becomes 128. Returns false when the
  // PNG could not be written.
  bool Salvar(const std::filesystem::path& p) const {
    std::vector<uint8_t> out(px.size() * 4);
    for (size_t i = 0; i < px.size(); ++i) {
      out[i * 4 + 0] = static_cast<uint8_t>(std::lround(std::clamp(px[i].r, 0.f, 1.f) * 255));
      out[i * 4 + 1] = static_cast<uint8_t>(std::lround(std::clamp(px[i].g, 0.f, 1.f) * 255));
      out[i * 4 + 2] = static_cast<uint8_t>(std::lround(std::clamp(px[i].b, 0.f, 1.f) * 255));
      out[i * 4 + 3] = static_cast<uint8_t>(std::lround(std::clamp(px[i].a, 0.f, 1.f) * 255));
    }
    return stbi_write_png(p.string().c_str(), kTam, kTam, 4, out.data(), kTam * 4) != 0;
  }
};

// Signed distances in pixels, negative inside.
using Sdf = std::function<float(float, float)>;
Sdf Circulo(float cx, float cy, float r) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}
// An approximation: k is 1 on the edge, and the excess is scaled by the shorter radius. The edge
// itself is exact, but distances along the long axis come out too small. With radii 20 and 10, a
// point 2 px beyond the long end has k = 1.1 and yields 1, so that end looks slightly softer.
Sdf Elipse(float cx, float cy, float rx, float ry) {
  return [=](float x, float y) {
    float k = std::hypot((x - cx) / rx, (y - cy) / ry);
    return (k - 1) * std::min(rx, ry);
  };
}
// hx and hy are half sizes. Outside, the first term measures to the nearest edge or corner; inside
// it is zero and the second term gives the negative distance to the nearest edge. The centre of a
// box with half sizes 10 and 5 yields -5.
Sdf Caixa(float cx, float cy, float hx, float hy) {
  return [=](float x, float y) {
    float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
    return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f);
  };
}
Sdf Capsula(float ax, float ay, float bx, float by, float r) {
  return [=](float x, float y) {
    float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    // Position of the closest point along the segment, clamped so that the ends become round caps.
    // The two end points must differ, because the squared length is the divisor.
    float h = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.f, 1.f);
    return std::hypot(px - dx * h, py - dy * h) - r;
  };
}
// Takes the distance to the nearest edge and finds the sign by counting crossings, so vertices may
// run in either direction and the outline may be concave. Neighbouring vertices must differ, since
// each edge's squared length is a divisor.
Sdf Poligono(std::vector<std::pair<float, float>> v) {
  return [=](float x, float y) {
    float d = 1e9f, s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
      float ex = v[j].first - v[i].first, ey = v[j].second - v[i].second;
      float wx = x - v[i].first, wy = y - v[i].second;
      float h = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.f, 1.f);
      d = std::min(d, std::hypot(wx - ex * h, wy - ey * h));
      bool c1 = y >= v[i].second, c2 = y<v[j].second, c3 = ex * wy> ey * wx;
      // Flips the sign each time a horizontal ray from the point crosses an edge: an odd number of
      // flips means inside. The half-open test (>= at one end, < at the other) keeps a shared
      // vertex from counting twice.
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * d;
  };
}
// Inside either shape. The operands are captured by value, so temporaries can be combined freely
// and a variable can be reassigned to a union that contains its old value.
Sdf Uniao(Sdf a, Sdf b) {
  return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
// Inside a but outside b: negating b turns its inside into outside, and max keeps the overlap.
Sdf Corte(Sdf a, Sdf b) {
  return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

// Fills a shape inside [x0, x1) x [y0, y1) with anti-aliased edges.
void Preencher(Img& im, const Sdf& s, C c, int x0 = 0, int y0 = 0, int x1 = kTam, int y1 = kRegiao) {
  // The default rectangle covers both shirt regions and stops at row 128, so fabric patterns
  // cannot reach the head and white regions below.
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      // Sampling at the pixel centre makes 0.5 - d a fair estimate of coverage: d = -0.5 is full,
      // 0 is half, and 0.5 or more paints nothing.
      float d = s(x + 0.5f, y + 0.5f);
      if (d < 0.5f) im.Pinta(x, y, c, std::clamp(0.5f - d, 0.f, 1.f));
    }
}
// Clips at x = 128, so a wide print on the chest does not spill into the fabric region beside it.
void Peito(Img& im, const Sdf& s, C c) { Preencher(im, s, c, 0, 0, kRegiao, kRegiao); }
// Both shirt regions with one pattern function (x runs 0..256 across them).
void Tecido(Img& im, const std::function<float(float, float)>& cobertura, C c) {
  // Coverage comes directly from the pattern, not from a distance, so a pattern that returns just
  // two values gets hard edges.
  for (int y = 0; y < kRegiao; ++y)
    for (int x = 0; x < kTam; ++x) im.Pinta(x, y, c, cobertura(x + 0.5f, y + 0.5f));
}

// Linear congruential generator that advances the caller's state, relying on unsigned wraparound.
// The low 8 bits are dropped because they repeat with very short periods in such a generator.
uint32_t Aleatorio(uint32_t& s) {
  s = s * 1664525u + 1013904223u;
  return s >> 8;
}
// Uniform value from 0 to 1 with both ends possible, in 65536 steps.
float Unif(uint32_t& s) { return (Aleatorio(s) & 0xFFFF) / 65535.f; }

// --- text -----------------------------------------------------------------------------------
struct Fonte {
  std::vector<unsigned char> dados;
  stbtt_fontinfo info{};
  bool ok = false;
  explicit Fonte(const char* caminho) {
    std::ifstream in(caminho, std::ios::binary);
    dados.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that is absent or empty leaves dados empty, and the short circuit then keeps stb from
    // reading an empty buffer.
    ok = !dados.empty() && stbtt_InitFont(&info, dados.data(), 0);
  }
};

// Splits UTF-8 into code points, because stb looks up glyphs by code point. The lead byte gives
// the length: bytes C3 A7 have C3 >> 5 == 6, so n = 2 and cp = (3 << 6) | 0x27 = 0xE7, a c with
// cedilla. The bound on i + k stops a sequence cut off at the end from reading past the string.
std::vector<int> Codigos(const std::string& s) {
  std::vector<int> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    int cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}

// One line of text centred at (cx, cy) in the chest region, shrunk to fit its width.
std::vector<float> Mascara(Fonte& f, const std::string& linha, float tam, float cx, float cy) {
  std::vector<float> m(kRegiao * kRegiao, 0);
  std::vector<int> cps = Codigos(linha);
  float sc = stbtt_ScaleForPixelHeight(&f.info, tam);
  // Sums the advances without kerning. The drawing loop moves the pen by the same amounts, which
  // is what keeps the line centred.
  auto largura = [&] {
    float w = 0;
    for (int cp : cps) {
      int adv, lsb;
      stbtt_GetCodepointHMetrics(&f.info, cp, &adv, &lsb);
      w += adv * sc;
    }
    return w;
  };
  float w = largura();
  if (w > 112) {  // the chest is 124 px wide between the seams
    // Width grows linearly with the scale, so one correction is enough: a 140 px line gets 112 /
    // 140 = 0.8 of its scale. Glyphs are rasterised afterwards at the reduced size, so they stay
    // sharp.
    sc *= 112 / w;
    w = 112;
  }
  int asc, desc, gap;
  stbtt_GetFontVMetrics(&f.info, &asc, &desc, &gap);
  // desc is negative and y grows downwards. With a scaled ascent of 18 and descent of -4, base =
  // cy + 7, and the line spans cy - 11 to cy + 11, centred on cy.
  float pen = cx - w / 2, base = cy + (asc + desc) * sc / 2;
  for (int cp : cps) {
    int adv, lsb, x0, y0, x1, y1;
    stbtt_GetCodepointHMetrics(&f.info, cp, &adv, &lsb);
    // The fractional part of the pen goes to the rasteriser and the whole part is added to px
    // below. The box and the bitmap call need the same scale and shift, or the bitmap would not
    // fit the buffer sized from the box.
    stbtt_GetCodepointBitmapBoxSubpixel(&f.info, cp, sc, sc, pen - std::floor(pen), 0, &x0, &y0, &x1, &y1);
    int gw = x1 - x0, gh = y1 - y0;
    // A space has no bitmap, but the pen still advances after this block.
    if (gw > 0 && gh > 0) {
      std::vector<unsigned char> g(static_cast<size_t>(gw) * gh);
      stbtt_MakeCodepointBitmapSubpixel(&f.info, g.data(), gw, gh, gw, sc, sc, pen - std::floor(pen), 0, cp);
      for (int y = 0; y < gh; ++y)
        for (int x = 0; x < gw; ++x) {
          int px = static_cast<int>(std::floor(pen)) + x0 + x, py = static_cast<int>(base) + y0 + y;
          if (px < 0 || py < 0 || px >= kRegiao || py >= kRegiao) continue;
          float& d = m[static_cast<size_t>(py) * kRegiao + px];
          // Taking the maximum keeps a glyph's empty or faint border pixels from erasing a
          // neighbour that overlaps its box.
          d = std::max(d, g[static_cast<size_t>(y) * gw + x] / 255.f);
        }
    }
    pen += adv * sc;
  }
  return m;
}

void Texto(Img& im, Fonte& f, const Json& c) {
  std::string texto = c.value("texto", std::string());
  float tam = c.value("tam", 20.0f), y = c.value("y", 64.0f);
  C cor = Hex(c.value("cor", std::string("#000000")));
  std::vector<std::string> linhas;
  std::stringstream ss(texto);
  // The character | separates lines. An empty text yields no lines and draws nothing.
  for (std::string l; std::getline(ss, l, '|');) linhas.push_back(l);
  // Centres the whole block on y: three lines at size 20 have a step of 21 and land at y - 21, y
  // and y + 21. A line that Mascara shrinks keeps the step of the full size.
  float passo = tam * 1.05f, topo = y - passo * (static_cast<float>(linhas.size()) - 1) / 2;
  // A dark or light outline, whichever stands out from the letters, keeps the print readable.
  float luz = 0.3f * cor.r + 0.59f * cor.g + 0.11f * cor.b;
  C contorno = luz > 0.5f ? C{0, 0, 0, 0.55f} : C{1, 1, 1, 0.55f};
  for (size_t i = 0; i < linhas.size(); ++i) {
    std::vector<float> m = Mascara(f, linhas[i], tam, 64, topo + passo * static_cast<float>(i));
    for (int yy = 0; yy < kRegiao; ++yy)
      for (int xx = 0; xx < kRegiao; ++xx) {
        // Widens the letter mask by taking the strongest value within a small disc. The limit of 5
        // admits offsets such as (2, 1) but not (2, 2), which rounds the corners of the outline.
        float best = 0;
        for (int dy = -2; dy <= 2; ++dy)
          for (int dx = -2; dx <= 2; ++dx) {
            int sx = xx + dx, sy = yy + dy;
            if (sx < 0 || sy < 0 || sx >= kRegiao || sy >= kRegiao || dx * dx + dy * dy > 5) continue;
            best = std::max(best, m[static_cast<size_t>(sy) * kRegiao + sx]);
          }
        im.Pinta(xx, yy, contorno, best);
      }
    // The letters go on after the outline, which also covers their interior; in the other order
    // the outline would tint them.
    for (int yy = 0; yy < kRegiao; ++yy)
      for (int xx = 0; xx < kRegiao; ++xx) im.Pinta(xx, yy, cor, m[static_cast<size_t>(yy) * kRegiao + xx]);
  }
}

// --- emblems ----------------------------------------------------------------------------------
Sdf Estrela(float cx, float cy, float r) {
  std::vector<std::pair<float, float>> v;
  for (int i = 0; i < 10; ++i) {
    float a = -1.5707963f + i * 0.6283185f, rr = i % 2 ? r * 0.42f : r;
    v.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
  }
  return Poligono(v);
}

// Builds the named shape around (x, y) with every measure a multiple of t, so it scales as a
// whole. Negative y offsets lie higher on the chest. It only returns the distance function; Camada
// paints it.
Sdf Emblema(const std::string& forma, float x, float y, float t) {
  if (forma == "estrela") return Estrela(x, y, t);
  if (forma == "coracao")
    return Uniao(
        Uniao(Circulo(x - t * 0.45f, y - t * 0.2f, t * 0.52f), Circulo(x + t * 0.45f, y - t * 0.2f, t * 0.52f)),
        Poligono({{x - t * 0.93f, y - t * 0.02f}, {x + t * 0.93f, y - t * 0.02f}, {x, y + t * 0.95f}}));
  if (forma == "camelo") {
    Sdf corpo = Elipse(x, y, t * 0.62f, t * 0.3f);
    corpo = Uniao(corpo, Circulo(x - t * 0.22f, y - t * 0.28f, t * 0.22f));
    corpo = Uniao(corpo, Circulo(x + t * 0.2f, y - t * 0.26f, t * 0.2f));
    corpo = Uniao(corpo, Capsula(x + t * 0.55f, y - t * 0.05f, x + t * 0.8f, y - t * 0.55f, t * 0.1f));
    corpo = Uniao(corpo, Elipse(x + t * 0.92f, y - t * 0.6f, t * 0.2f, t * 0.11f));
    for (float lx : {-0.45f, -0.25f, 0.25f, 0.45f})
      corpo = Uniao(corpo, Capsula(x + t * lx, y + t * 0.15f, x + t * lx, y + t * 0.78f, t * 0.065f));
    return corpo;
  }
  if (forma == "trofeu") {
    // The box spans y - 1.4t to y - 0.4t and slices off the top of the circle, leaving a bowl with
    // a flat rim. The two rings added further down are the handles.
    Sdf s = Corte(Circulo(x, y - t * 0.25f, t * 0.6f), Caixa(x, y - t * 0.9f, t, t * 0.5f));
    s = Uniao(s, Caixa(x, y + t * 0.45f, t * 0.1f, t * 0.25f));
    s = Uniao(s, Caixa(x, y + t * 0.8f, t * 0.45f, t * 0.12f));
    s = Uniao(s, Corte(Circulo(x - t * 0.6f, y - t * 0.2f, t * 0.28f), Circulo(x - t * 0.6f, y - t * 0.2f, t * 0.15f)));
    return Uniao(s,
                 Corte(Circulo(x + t * 0.6f, y - t * 0.2f, t * 0.28f), Circulo(x + t * 0.6f, y - t * 0.2f, t * 0.15f)));
  }
  if (forma == "escudo")
    return Poligono({{x - t, y - t * 0.85f},
                     {x + t, y - t * 0.85f},
                     {x + t * 0.9f, y + t * 0.2f},
                     {x, y + t},
                     {x - t * 0.9f, y + t * 0.2f}});
  if (forma == "cruz") return Uniao(Caixa(x, y, t * 0.3f, t), Caixa(x, y, t, t * 0.3f));
  if (forma == "lua") return Corte(Circulo(x, y, t), Circulo(x + t * 0.45f, y - t * 0.25f, t * 0.85f));
  if (forma == "circulo") return Circulo(x, y, t);
  if (forma == "caveira") {
    Sdf s = Uniao(Circulo(x, y - t * 0.15f, t * 0.75f), Caixa(x, y + t * 0.55f, t * 0.42f, t * 0.28f));
    // The eyes and nose are holes, so the outline colour painted earlier by Camada shows through
    // them.
    s = Corte(s, Circulo(x - t * 0.3f, y - t * 0.15f, t * 0.2f));
    s = Corte(s, Circulo(x + t * 0.3f, y - t * 0.15f, t * 0.2f));
    return Corte(s, Poligono({{x, y + t * 0.1f}, {x - t * 0.1f, y + t * 0.3f}, {x + t * 0.1f, y + t * 0.3f}}));
  }
  if (forma == "kibe")
    return Poligono({{x - t, y},
                     {x - t * 0.55f, y - t * 0.45f},
                     {x, y - t * 0.55f},
                     {x + t * 0.55f, y - t * 0.45f},
                     {x + t, y},
                     {x + t * 0.55f, y + t * 0.45f},
                     {x, y + t * 0.55f},
                     {x - t * 0.55f, y + t * 0.45f}});
  if (forma == "esfiha") return Poligono({{x, y - t}, {x + t, y + t * 0.7f}, {x - t, y + t * 0.7f}});
  if (forma == "bandeira") return Caixa(x, y, t, t * 0.65f);
  if (forma == "fivela") return Corte(Caixa(x, y, t * 1.2f, t), Caixa(x, y, t * 0.7f, t * 0.5f));
  if (forma == "raio")
    return Poligono({{x + t * 0.2f, y - t},
                     {x - t * 0.6f, y + t * 0.15f},
                     {x - t * 0.05f, y + t * 0.15f},
                     {x - t * 0.3f, y + t},
                     {x + t * 0.6f, y - t * 0.2f},
                     {x + t * 0.05f, y - t * 0.2f}});
  if (forma == "coroa")
    return Poligono({{x - t, y + t * 0.6f},
                     {x - t, y - t * 0.5f},
                     {x - t * 0.5f, y},
                     {x, y - t * 0.8f},
                     {x + t * 0.5f, y},
                     {x + t, y - t * 0.5f},
                     {x + t, y + t * 0.6f}});
  // An unknown name falls back to a plain circle without any message.
  return Circulo(x, y, t);
}

// Extra marks drawn inside some emblems so they read as what they are.
void Detalhe(Img& im, const std::string& forma, float x, float y, float t, C cor) {
  C escuro = Tom(cor, 0.55f);
  if (forma == "kibe") {
    Peito(im, Capsula(x - t * 0.6f, y, x + t * 0.6f, y, t * 0.06f), escuro);
  } else if (forma == "esfiha") {
    for (auto [dx, dy] : {std::pair{-0.3f, 0.3f}, {0.25f, 0.35f}, {0.0f, -0.1f}, {-0.05f, 0.45f}})
      Peito(im, Circulo(x + t * dx, y + t * dy, t * 0.11f), C{0.8f, 0.15f, 0.12f, 1});
  } else if (forma == "bandeira") {
    // Stripes at y - 0.4t, y and y + 0.4t, each 0.2t thick: for t = 20 they sit 8 px apart and are
    // 4 px high.
    for (int i = 0; i < 3; ++i) Peito(im, Caixa(x, y - t * 0.4f + i * t * 0.4f, t, t * 0.1f), C{1, 1, 1, 1});
  } else if (forma == "camelo") {
    Peito(im, Circulo(x + t * 0.98f, y - t * 0.64f, t * 0.045f), C{0.1f, 0.1f, 0.1f, 1});
  } else if (forma == "coroa") {
    for (float dx : {-0.5f, 0.0f, 0.5f})
      Peito(im, Circulo(x + t * dx, y + t * 0.3f, t * 0.12f), C{0.8f, 0.1f, 0.15f, 1});
  }
}

// --- layers ---------------------------------------------------------------------------------
void Camada(Img& im, Fonte& f, const Json& c) {
  const std::string tipo = c.value("tipo", std::string());
  C cor = Hex(c.value("cor", std::string("#000000")));
  C cor2 = Hex(c.value("cor2", std::string("#FFFFFF")));
  // The multiplication spreads small neighbouring seeds far apart, so seeds 1 and 2 do not start
  // almost alike. Each draw advances this state, so adding or removing one changes the random
  // shapes that follow in the layer.
  uint32_t semente = c.value("semente", 1u) * 2654435761u + 17u;
  std::vector<C> cores;
  for (const Json& k : c.value("cores", Json::array())) cores.push_back(Hex(k.get<std::string>()));
  // Guarantees at least one entry, so the modulo that picks a colour never divides by zero.
  if (cores.empty()) cores.push_back(cor);

  if (tipo == "listras") {
    float l = c.value("largura", 8.0f), e = c.value("espaco", 20.0f);
    Tecido(
        im, [=](float, float y) { return std::fmod(y, e) < l ? 1.f : 0.f; }, cor);
  } else if (tipo == "xadrez") {
    float t = c.value("tam", 20.0f);
    // Translucent bands in both directions make the checks: where they cross, coverage adds up to
    // 1 - 0.55 * 0.55, about 0.70, against 0.45 for a single band.
    Tecido(
        im, [=](float x, float y) { return std::fmod(x, t) < t / 2 ? 0.45f : 0.f; }, cor);
    Tecido(
        im, [=](float x, float y) { return std::fmod(y, t) < t / 2 ? 0.45f : 0.f; }, cor);
    // With t = 20 the bands cover 0 to 10 and these 2 px lines start at 15, in the middle of the
    // gap between bands.
    Tecido(
        im, [=](float x, float y) { return std::fmod(x + t / 4, t) < 2 || std::fmod(y + t / 4, t) < 2 ? 0.7f : 0.f; },
        cor2);
  } else if (tipo == "bolinhas") {
    float r = c.value("raio", 4.0f), e = c.value("espaco", 18.0f);
    Tecido(
        im,
        [=](float x, float y) {
          // Odd rows shift by half the spacing to stagger the dots. With e = 18 the first row has
          // centres at x = 9, 27 and so on, the second at 0, 18 and so on. Both coordinates end up
          // relative to the nearest dot centre.
          float lx = std::fmod(x + (static_cast<int>(y / e) % 2) * e / 2, e) - e / 2, ly = std::fmod(y, e) - e / 2;
          return std::clamp(r - std::hypot(lx, ly) + 0.5f, 0.f, 1.f);
        },
        cor);
  } else if (tipo == "manchas" || tipo == "sujeira" || tipo == "remendos" || tipo == "flores") {
    int n = tipo == "manchas" ? 40 : tipo == "sujeira" ? 26 : tipo == "remendos" ? 6 : 22;
    for (int i = 0; i < n; ++i) {
      float x = Unif(semente) * kTam, y = Unif(semente) * kRegiao;
      C k = cores[Aleatorio(semente) % cores.size()];
      if (tipo == "manchas") {
        Preencher(im, Elipse(x, y, 8 + Unif(semente) * 14, 5 + Unif(semente) * 8), k);
      } else if (tipo == "sujeira") {
        // k is a copy, so the lower alpha lets the fabric show through without changing the
        // palette.
        k.a = 0.55f;
        Preencher(im, Elipse(x, y, 3 + Unif(semente) * 7, 2 + Unif(semente) * 5), k);
      } else if (tipo == "remendos") {
        float hx = 8 + Unif(semente) * 8, hy = 7 + Unif(semente) * 7;
        Preencher(im, Caixa(x, y, hx, hy), k);
        // Darker 2 x 2 squares every 4 px along the patch's upper edge look like stitches.
        for (float s = -hx; s < hx; s += 4) Preencher(im, Caixa(x + s, y - hy, 1, 1), Tom(k, 0.5f));
      } else {  // a five-petal flower
        float r = 5 + Unif(semente) * 5;
        for (int p = 0; p < 5; ++p) {
          // 1.2566 radians is a fifth of a full turn, so five petals close the circle.
          float a = p * 1.2566f;
          Preencher(im, Circulo(x + std::cos(a) * r * 0.8f, y + std::sin(a) * r * 0.8f, r * 0.6f), k);
        }
        Preencher(im, Circulo(x, y, r * 0.35f), C{1, 0.85f, 0.2f, 1});
      }
    }
  } else if (tipo == "chamas") {
    Tecido(
        im,
        [=](float x, float y) {
          // Height of the flame in this column, measured up from the hem; two sines of unrelated
          // frequency keep it within 36 to 104 px without an obvious repeat. The factor 0.5 below
          // softens the edge over 2 px: for h = 70 coverage is 0 at y = 58 and 1 at y = 60.
          float h = 70 + 22 * std::sin(x * 0.19f) + 12 * std::sin(x * 0.47f + 1.3f);
          return std::clamp((y - (kRegiao - h)) * 0.5f, 0.f, 1.f);
        },
        cor);
    Tecido(
        im,
        [=](float x, float y) {
          float h = 40 + 14 * std::sin(x * 0.23f + 2) + 8 * std::sin(x * 0.61f);
          return std::clamp((y - (kRegiao - h)) * 0.5f, 0.f, 1.f);
        },
        cor2);
  } else if (tipo == "faixa") {
    float y = c.value("y", 64.0f), h = c.value("h", 10.0f);
    // y is the middle of the band and h its full height. The box is wider than the picture, so its
    // ends never show.
    Preencher(im, Caixa(kTam / 2.f, y, kTam, h / 2), cor);
  } else if (tipo == "faixaV") {
    float x = c.value("x", 0.0f), w = c.value("w", 8.0f);
    // Here x is the left edge, not the centre: x = 10 and w = 8 cover 10 to 18, on the chest only.
    Peito(im, Caixa(x + w / 2, 64, w / 2, 64), cor);
  } else if (tipo == "gola") {
    // Both ellipses are centred on the top edge, so just the lower half of the ring shows, as a
    // collar 6 px thick.
    Peito(im, Corte(Elipse(64, 0, 30, 18), Elipse(64, 0, 24, 12)), cor);
  } else if (tipo == "decote") {
    // Starting at y = -2 keeps the polygon's soft upper edge off the picture, so the neckline
    // reaches the top row at full strength. The other collar shapes do the same.
    Peito(im, Corte(Poligono({{34, -2}, {94, -2}, {64, 36}}), Poligono({{42, -2}, {86, -2}, {64, 26}})), cor);
  } else if (tipo == "marinheiro") {
    Peito(im, Poligono({{24, -2}, {104, -2}, {64, 48}}), cor);
    Peito(im, Poligono({{36, -2}, {92, -2}, {64, 34}}), cor2);
  } else if (tipo == "lapelas") {
    // The shirt inside goes first; the two lapels, mirrored about x = 64, then cover its sides.
    Peito(im, Poligono({{40, -2}, {88, -2}, {64, 70}}), cor2);
    Peito(im, Poligono({{30, -2}, {50, -2}, {64, 72}, {44, 40}}), cor);
    Peito(im, Poligono({{98, -2}, {78, -2}, {64, 72}, {84, 40}}), cor);
  } else if (tipo == "gravata") {
    Peito(im, Poligono({{56, 8}, {72, 8}, {67, 18}, {61, 18}}), cor);
    Peito(im, Poligono({{61, 18}, {67, 18}, {74, 62}, {64, 72}, {54, 62}}), cor);
  } else if (tipo == "botoes") {
    for (int i = 0; i < 4; ++i) Peito(im, Circulo(64, 40 + i * 22, 3.5f), cor);
  } else if (tipo == "ziper") {
    Peito(im, Caixa(64, 64, 2, 64), cor);
    for (int y = 4; y < kRegiao; y += 6) Peito(im, Caixa(64, static_cast<float>(y), 4, 1), Tom(cor, 0.7f));
    Peito(im, Caixa(64, 18, 4, 6), Tom(cor, 0.8f));
  } else if (tipo == "bolsos") {
    Peito(im, Caixa(36, 52, 14, 12), cor);
    Peito(im, Caixa(92, 52, 14, 12), cor);
    Peito(im, Caixa(36, 41, 14, 2), Tom(cor, 0.8f));
    Peito(im, Caixa(92, 41, 14, 2), Tom(cor, 0.8f));
  } else if (tipo == "costuras") {
    // Each seam lies 4 px inside a side of its region (0 to 128 and 128 to 256). Stitches are 4 px
    // long with a 3 px gap.
    for (float x : {4.f, 124.f, 132.f, 252.f})
      for (int y = 2; y < kRegiao; y += 7) Preencher(im, Caixa(x, static_cast<float>(y), 1, 2), cor);
  } else if (tipo == "rasgos") {
    for (int i = 0; i < 5; ++i) {
      float x = Unif(semente) * kTam, y = Unif(semente) * kRegiao;
      Preencher(im, Poligono({{x - 8, y}, {x, y - 3}, {x + 9, y + 1}, {x + 1, y + 4}}), cor);
    }
  } else if (tipo == "lenco") {
    Peito(im, Poligono({{40, -2}, {88, -2}, {64, 34}}), cor);
    Peito(im, Circulo(64, 26, 5), Tom(cor, 0.75f));
  } else if (tipo == "avental") {
    Peito(im, Caixa(64, 80, 40, 48), cor);
    // The straps reach down to y = 34, overlapping the bib that starts at y = 32, so no gap shows
    // between them.
    Peito(im, Caixa(40, 14, 3, 20), cor);
    Peito(im, Caixa(88, 14, 3, 20), cor);
    Peito(im, Caixa(64, 108, 22, 10), Tom(cor, 0.85f));
    Peito(im, Caixa(64, 40, 40, 1.5f), cor2);
  } else if (tipo == "emblema") {
    std::string forma = c.value("forma", std::string("circulo"));
    float x = c.value("x", 64.0f), y = c.value("y", 64.0f), t = c.value("tam", 20.0f);
    Sdf s = Emblema(forma, x, y, t);
    // Subtracting 2 from the distance grows the shape by about 2 px. It has to be painted before
    // the fill, which leaves just the rim visible.
    Peito(
        im, [s](float px, float py) { return s(px, py) - 2; }, Tom(cor, 0.45f));  // outline
    Peito(im, s, cor);
    Detalhe(im, forma, x, y, t, cor);
  } else if (tipo == "texto") {
    Texto(im, f, c);
  } else {
    // Reported but not fatal: the remaining layers are still drawn.
    std::fprintf(stderr, "unknown layer \"%s\"\n", tipo.c_str());
  }
}

// Soft shadows the parts cast on the head (bottom-left region; y = 130 + 200 * (0.3 - head y)).
Img Sombra(const std::string& nome) {
  Img im;
  // A new Img is opaque white, which would hide the head instead of shading it.
  for (C& p : im.px) p = C{0, 0, 0, 0};
  C preto{0.05f, 0.03f, 0.02f, 1};
  // Strongest at y0, fading linearly to nothing at y1, with no shade above y0. For faixa(160, 182,
  // 0.4f), row 171 is halfway and gets alpha 0.2.
  auto faixa = [&](float y0, float y1, float a) {
    for (int y = 128; y < kTam; ++y)
      for (int x = 0; x < kRegiao; ++x) {
        float k = y < y0 ? 0 : y > y1 ? 0 : 1 - (static_cast<float>(y) - y0) / (y1 - y0);
        im.Pinta(x, y, preto, a * k);
      }
  };
  if (nome == "ao_bone") faixa(160, 182, 0.4f);
  if (nome == "ao_capacete") faixa(186, 210, 0.4f);
  if (nome == "ao_mascara") faixa(150, 250, 0.3f);
  if (nome == "ao_oculos") {
    // One ellipse per lens, 21 px either side of the region's middle at x = 64. The explicit
    // rectangle is needed because the default one of Preencher covers only the upper half.
    for (float x : {43.f, 85.f}) {
      Sdf e = Elipse(x, 196, 17, 11);
      Preencher(
          im, [e](float px, float py) { return e(px, py); }, C{0.05f, 0.03f, 0.02f, 0.28f}, 0, 128, 128, 256);
    }
  }
  return im;
}

}  // namespace

// Exit code 2 means wrong usage; 1 means the input, the font or a write failed.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: zandorinho_gen_roupas <data folder>\n");
    return 2;
  }
  std::filesystem::path dados = argv[1];
  std::ifstream in(dados / "PartesZandorinho" / "partes.json");
  // The last argument turns exceptions off, so bad input comes back as a discarded value. A file
  // that cannot be opened reads as empty and ends in the same message.
  Json j = Json::parse(in, nullptr, false);
  if (j.is_discarded()) {
    std::fprintf(stderr, "PartesZandorinho/partes.json is not valid JSON\n");
    return 1;
  }
  Fonte f("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
  if (!f.ok) {
    std::fprintf(stderr, "DejaVuSans-Bold.ttf not found (fonts-dejavu-core)\n");
    return 1;
  }
  std::filesystem::path saida = dados / "PartesZandorinho" / "Texturas";
  std::filesystem::create_directories(saida);
  int n = 0;
  for (const Json& r : j.value("roupas", Json::array())) {
    Img im;
    C fundo = Hex(r.value("fundo", std::string("#FFFFFF")));
    // Only the upper half takes the background colour; the lower half keeps the white that Img
    // starts with.
    for (int y = 0; y < kRegiao; ++y)
      for (int x = 0; x < kTam; ++x) im.px[static_cast<size_t>(y) * kTam + x] = fundo;
    for (const Json& c : r.value("camadas", Json::array())) Camada(im, f, c);
    // A faint fold shade at the bottom hem and the side seams gives the cloth some depth.
    Tecido(
        im,
        [](float x, float y) {
          // Distance to the nearer side seam of the chest, at x = 2 or x = 126. The seam shade
          // falls from 0.2 to nothing 8 px away, and the hem shade starts at y = 112 and reaches
          // 0.25 at the bottom. It runs after the layers so that prints are shaded along with the
          // cloth.
          float lado = std::min(std::fabs(x - 2), std::fabs(x - 126));
          return std::clamp((y - 112) / 60.f, 0.f, 0.25f) + (x < 128 ? std::clamp((8 - lado) / 40.f, 0.f, 0.2f) : 0.f);
        },
        C{0, 0, 0, 1});
    // The item's codigo becomes the file name, so it must be unique or a later item overwrites an
    // earlier one. A failed write ends the run, leaving the files already written in place.
    if (!im.Salvar(saida / (r.value("codigo", std::string("x")) + ".png"))) return 1;
    ++n;
  }
  // These names must match the ones tested in Sombra; any other would yield a fully transparent
  // picture.
  for (const char* ao : {"ao_bone", "ao_capacete", "ao_mascara", "ao_oculos"}) {
    if (!Sombra(ao).Salvar(saida / (std::string(ao) + ".png"))) return 1;
    ++n;
  }
  std::printf("%d textures written to %s\n", n, saida.string().c_str());
  return 0;
}
