// zandorinho_imagediff A.png B.png [DIFF.png]: compares two screenshots pixel by pixel and
// prints how far apart they are, so a renderer change can be shown not to change the look.
// Exit code 0 when the pictures have the same size, 1 when they differ in size or cannot be
// read. DIFF.png shows every changed pixel in red, brighter the larger the change, over a
// faded copy of A.
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: %s A.png B.png [DIFF.png]\n", argv[0]);
    return 2;
  }
  int wa = 0, ha = 0, wb = 0, hb = 0, n = 0;
  unsigned char* a = stbi_load(argv[1], &wa, &ha, &n, 4);
  unsigned char* b = stbi_load(argv[2], &wb, &hb, &n, 4);
  if (!a || !b) {
    std::fprintf(stderr, "cannot read %s\n", !a ? argv[1] : argv[2]);
    return 1;
  }
  if (wa != wb || ha != hb) {
    std::fprintf(stderr, "sizes differ: %dx%d and %dx%d\n", wa, ha, wb, hb);
    return 1;
  }
  const size_t pixels = static_cast<size_t>(wa) * static_cast<size_t>(ha);
  size_t changed = 0, over2 = 0, over8 = 0, over32 = 0;
  int maxDiff = 0;
  double sumAbs = 0.0, sumSq = 0.0;
  std::vector<unsigned char> out(argc == 4 ? pixels * 4 : 0);
  for (size_t i = 0; i < pixels; ++i) {
    int d = 0;
    for (int c = 0; c < 3; ++c) {
      int v = std::abs(int(a[i * 4 + c]) - int(b[i * 4 + c]));
      d = std::max(d, v);
      sumAbs += v;
      sumSq += double(v) * v;
    }
    maxDiff = std::max(maxDiff, d);
    changed += d > 0;
    over2 += d > 2;
    over8 += d > 8;
    over32 += d > 32;
    if (!out.empty()) {
      unsigned char grey = static_cast<unsigned char>((a[i * 4] + a[i * 4 + 1] + a[i * 4 + 2]) / 3 / 4);
      out[i * 4 + 0] = d ? static_cast<unsigned char>(std::min(255, 96 + d * 4)) : grey;
      out[i * 4 + 1] = d ? 0 : grey;
      out[i * 4 + 2] = d ? 0 : grey;
      out[i * 4 + 3] = 255;
    }
  }
  const double samples = double(pixels) * 3.0;
  const double mse = sumSq / samples;
  const double psnr = mse > 0.0 ? 10.0 * std::log10(255.0 * 255.0 / mse) : INFINITY;
  std::printf(
      "pixels=%zu changed=%zu (%.3f%%) changed_over_2=%zu changed_over_8=%zu changed_over_32=%zu max_diff=%d "
      "mean_abs_diff=%.4f psnr_db=%.2f\n",
      pixels, changed, 100.0 * double(changed) / double(pixels), over2, over8, over32, maxDiff, sumAbs / samples, psnr);
  if (!out.empty() && !stbi_write_png(argv[3], wa, ha, 4, out.data(), wa * 4)) {
    std::fprintf(stderr, "cannot write %s\n", argv[3]);
    return 1;
  }
  stbi_image_free(a);
  stbi_image_free(b);
  return 0;
}
