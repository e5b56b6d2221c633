// Makes the application's icons from a picture of the game: a square cut out of a screenshot
// (tools/icons/make-icons renders it: Zandorinho at the start of a run, facing the camera) is
// framed as a rounded tile and written at every size data/Icones/icones.json asks for, plus
// the "maskable" variants (full bleed, the picture inside the safe circle) for the web page.
//   zandorinho_gen_icons <screenshot.png> <icones.json> <out folder>
// Every size is averaged down from one large master, so the small ones stay sharp, not aliased.
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

struct Px {
  float r, g, b, a;  // premultiplied, linear 0..1 in sRGB space (pictures are averaged as stored)
};

struct Img {
  int w = 0, h = 0;
  std::vector<Px> p;
  Img(int w_, int h_) : w(w_), h(h_), p(size_t(w_) * h_, Px{0, 0, 0, 0}) {}
  Px& at(int x, int y) { return p[size_t(y) * w + x]; }
  const Px& at(int x, int y) const { return p[size_t(y) * w + x]; }
};

Px Hex(const std::string& s) {
  unsigned v = std::stoul(s.substr(s[0] == '#' ? 1 : 0), nullptr, 16);
  return {((v >> 16) & 255) / 255.f, ((v >> 8) & 255) / 255.f, (v & 255) / 255.f, 1};
}

Px Over(Px dst, Px src) {
  float k = 1 - src.a;
  return {src.r + dst.r * k, src.g + dst.g * k, src.b + dst.b * k, src.a + dst.a * k};
}
Px Scale(Px c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }

// Bilinear sample of an 8-bit RGBA picture, in its own pixels.
Px Sample(const unsigned char* src, int sw, int sh, float x, float y) {
  x = std::clamp(x - 0.5f, 0.f, float(sw - 1));
  y = std::clamp(y - 0.5f, 0.f, float(sh - 1));
  int x0 = int(x), y0 = int(y), x1 = std::min(x0 + 1, sw - 1), y1 = std::min(y0 + 1, sh - 1);
  float fx = x - x0, fy = y - y0;
  auto px = [&](int xx, int yy) {
    const unsigned char* q = src + (size_t(yy) * sw + xx) * 4;
    float a = q[3] / 255.f;
    return Px{q[0] / 255.f * a, q[1] / 255.f * a, q[2] / 255.f * a, a};
  };
  Px a = px(x0, y0), b = px(x1, y0), c = px(x0, y1), d = px(x1, y1);
  auto mix = [](Px u, Px v, float t) {
    return Px{u.r + (v.r - u.r) * t, u.g + (v.g - u.g) * t, u.b + (v.b - u.b) * t, u.a + (v.a - u.a) * t};
  };
  return mix(mix(a, b, fx), mix(c, d, fx), fy);
}

// Signed distance to a rounded square centred in an n x n picture (negative inside).
float RoundedSquare(float x, float y, float n, float half, float radius) {
  float qx = std::fabs(x - n / 2) - half + radius, qy = std::fabs(y - n / 2) - half + radius;
  float mx = std::max(qx, 0.f), my = std::max(qy, 0.f);
  return std::sqrt(mx * mx + my * my) + std::min(std::max(qx, qy), 0.f) - radius;
}
float Coverage(float d) { return std::clamp(0.5f - d, 0.f, 1.f); }

struct Crop {
  float x, y, size;  // in the screenshot's pixels, after scaling it to the reference width
};

// The master: the picture fills a rounded tile with an outline (or, maskable, the whole square
// with the picture shrunk into the central safe zone).
Img Master(const unsigned char* src, int sw, int sh, const nlohmann::json& spec, bool maskable) {
  const int n = 1024;
  Img im(n, n);
  const float ref = spec.value("reference_width", float(sw));
  const float k = sw / ref;
  Crop c{spec["crop"]["x"].get<float>() * k, spec["crop"]["y"].get<float>() * k, spec["crop"]["size"].get<float>() * k};
  const Px ink = Hex(spec.value("outline", std::string("141A33")));
  const Px back = Hex(spec.value("background", std::string("7FD3FF")));
  if (maskable) {
    // Launchers cut a maskable icon to any shape inside the central 80 % circle; the picture is
    // zoomed out so the face sits inside it and the scene continues to the edges.
    const float zoom = spec.value("maskable_zoom", 1.25f);
    // Zooming out keeps the picture's top edge where it was (what is above it is not ours to show).
    const float shift = (zoom - 1) / 2 * c.size;
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        float u = c.x + ((x + 0.5f) / n - 0.5f) * c.size * zoom + c.size / 2;
        float v = c.y + ((y + 0.5f) / n - 0.5f) * c.size * zoom + c.size / 2 + shift;
        im.at(x, y) = Over(back, Sample(src, sw, sh, u, v));
      }
    return im;
  }
  const float half = n * 0.47f, radius = n * 0.2f, stroke = n * 0.025f;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float d = RoundedSquare(x + 0.5f, y + 0.5f, n, half, radius);
      Px out = Scale(ink, Coverage(d));
      float inner = Coverage(d + stroke);
      if (inner > 0) {
        float m = (half - stroke) * 2;
        float u = c.x + (x + 0.5f - (n / 2 - m / 2)) / m * c.size;
        float v = c.y + (y + 0.5f - (n / 2 - m / 2)) / m * c.size;
        out = Over(out, Scale(Over(back, Sample(src, sw, sh, u, v)), inner));
      }
      im.at(x, y) = out;
    }
  return im;
}

// Area average: each target pixel is the mean of the master pixels it covers.
Img Shrink(const Img& m, int size) {
  Img out(size, size);
  const double step = double(m.w) / size;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int x0 = int(x * step), x1 = std::max(x0 + 1, int((x + 1) * step));
      int y0 = int(y * step), y1 = std::max(y0 + 1, int((y + 1) * step));
      double r = 0, g = 0, b = 0, a = 0;
      for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) {
          const Px& q = m.at(xx, yy);
          r += q.r, g += q.g, b += q.b, a += q.a;
        }
      double cnt = double(x1 - x0) * (y1 - y0);
      out.at(x, y) = Px{float(r / cnt), float(g / cnt), float(b / cnt), float(a / cnt)};
    }
  return out;
}

bool Write(const Img& im, const std::filesystem::path& file) {
  std::vector<unsigned char> bytes(size_t(im.w) * im.h * 4);
  for (size_t i = 0; i < im.p.size(); ++i) {
    const Px& q = im.p[i];
    float a = q.a;
    auto ch = [&](float v) { return (unsigned char)std::lround(std::clamp(a > 0 ? v / a : 0.f, 0.f, 1.f) * 255); };
    bytes[i * 4 + 0] = ch(q.r);
    bytes[i * 4 + 1] = ch(q.g);
    bytes[i * 4 + 2] = ch(q.b);
    bytes[i * 4 + 3] = (unsigned char)std::lround(std::clamp(a, 0.f, 1.f) * 255);
  }
  return stbi_write_png(file.c_str(), im.w, im.h, 4, bytes.data(), im.w * 4) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <screenshot.png> <icones.json> <out folder>\n", argv[0]);
    return 2;
  }
  int sw = 0, sh = 0, ch = 0;
  unsigned char* src = stbi_load(argv[1], &sw, &sh, &ch, 4);
  if (!src) {
    std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
    return 1;
  }
  std::ifstream f(argv[2]);
  nlohmann::json spec = nlohmann::json::parse(f, nullptr, false);
  if (!spec.is_object() || !spec.contains("crop") || !spec.contains("sizes")) {
    std::fprintf(stderr, "%s: %s is not an icon description (crop, sizes)\n", argv[0], argv[2]);
    stbi_image_free(src);
    return 1;
  }
  const std::filesystem::path out = argv[3];
  std::filesystem::create_directories(out);
  const std::string name = spec.value("name", std::string("zandorinho"));
  int written = 0;
  for (bool maskable : {false, true}) {
    const char* key = maskable ? "maskable_sizes" : "sizes";
    if (!spec.contains(key)) continue;
    Img master = Master(src, sw, sh, spec, maskable);
    for (int size : spec[key]) {
      std::string file = name + (maskable ? "-maskable-" : "-") + std::to_string(size) + ".png";
      if (!Write(Shrink(master, size), out / file)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], (out / file).c_str());
        stbi_image_free(src);
        return 1;
      }
      ++written;
    }
  }
  stbi_image_free(src);
  std::printf("%d icons written to %s\n", written, out.c_str());
  return 0;
}
