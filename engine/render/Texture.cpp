/*
 * Keeps pictures in CPU memory and tracks the GPU textures that belong to them. Load looks in the
 * weak cache first, then takes a picture decoded ahead by Prefetch, and otherwise decodes on the
 * calling thread. Destroyed pictures leave their GPU handles in two lists, one per GL context,
 * which the renderer empties through the Take functions.
 */
#include "engine/render/Texture.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <future>
#include <iterator>
#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/services/StartupTimer.h"

namespace eng {

namespace {
// The registries are never destroyed: pictures held by other statics may outlive them at exit.
std::vector<Texture*>& Live() {
  static auto* v = new std::vector<Texture*>;
  return *v;
}
std::map<std::string, std::weak_ptr<Texture>, std::less<>>& Cache() {
  static std::map<std::string, std::weak_ptr<Texture>, std::less<>> c;
  return c;
}
}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)) {
  // Short data is padded with opaque white and long data is cut: 12 bytes given for a 2 x 2
  // picture grow to 16, so the fourth pixel is white.
  pixels_.resize(static_cast<size_t>(width_) * height_ * 4, 255);
  Live().push_back(this);
}

static std::vector<unsigned>& Released() {
  static auto* v = new std::vector<unsigned>;
  return *v;
}

static std::vector<unsigned>& ReleasedInLayer() {
  static auto* v = new std::vector<unsigned>;
  return *v;
}

Texture::~Texture() {
  std::erase(Live(), this);
  if (gpuHandle) Released().push_back(gpuHandle);
  if (layerHandle) ReleasedInLayer().push_back(layerHandle);
}

std::vector<unsigned> Texture::TakeReleasedGpuHandles() {
  std::vector<unsigned> out;
  out.swap(Released());
  return out;
}

std::vector<unsigned> Texture::TakeReleasedLayerHandles() {
  std::vector<unsigned> out;
  out.swap(ReleasedInLayer());
  return out;
}

namespace {
// Plain data with no Texture in it, so a worker thread can fill one without touching Live or
// Cache. When found is set but ok is not, the file was read but did not decode.
struct Decoded {
  bool found = false, ok = false;
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
};
Decoded Decode(const std::string& path) {
  Decoded d;
  auto bytes = Resources::LoadBytes(path, {".png"});
  if (!bytes) return d;
  d.found = true;
  int n = 0;
  unsigned char* data = stbi_load_from_memory(bytes->data(), static_cast<int>(bytes->size()), &d.w, &d.h, &n, 4);
  if (!data) return d;
  d.rgba.assign(data, data + static_cast<size_t>(d.w) * static_cast<size_t>(d.h) * 4);
  stbi_image_free(data);
  d.ok = true;
  return d;
}
// Pictures being decoded ahead on worker threads, by path.
std::mutex& PrefetchLock() {
  static std::mutex m;
  return m;
}
std::map<std::string, std::future<Decoded>, std::less<>>& Prefetched() {
  static std::map<std::string, std::future<Decoded>, std::less<>> m;
  return m;
}
}  // namespace

void Texture::Prefetch(std::string_view path) {
  std::lock_guard<std::mutex> hold(PrefetchLock());
  if (Prefetched().count(path)) return;
  // The path is copied because the caller's view may be gone before the thread reads it. The
  // future is kept in the map, since one from std::async waits for its thread when destroyed and
  // would make this call block.
  Prefetched().emplace(std::string(path), std::async(std::launch::async, Decode, std::string(path)));
}

std::shared_ptr<Texture> Texture::Load(std::string_view path) {
  StartupTimer::Phase phase(StartupTimer::kTexturesAndFonts);
  auto it = Cache().find(path);
  if (it != Cache().end())
    if (auto t = it->second.lock()) return t;
  std::future<Decoded> ahead;
  {
    std::lock_guard<std::mutex> hold(PrefetchLock());
    if (auto p = Prefetched().find(path); p != Prefetched().end()) {
      // Taken out under the lock but waited for after its release, so a slow decode does not hold
      // up other Prefetch calls.
      ahead = std::move(p->second);
      Prefetched().erase(p);
    }
  }
  Decoded d = ahead.valid() ? ahead.get() : Decode(std::string(path));
  if (!d.found) return nullptr;  // Resources said what was missing
  if (!d.ok) {
    Log::Warning("picture \"" + std::string(path) + "\" is not a readable PNG");
    return nullptr;
  }
  auto t = std::make_shared<Texture>(d.w, d.h, std::move(d.rgba));
  t->SetName(std::string(path));
  Cache()[std::string(path)] = t;
  return t;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const uint8_t* rgba) {
  std::vector<uint8_t> px(rgba, rgba + static_cast<size_t>(width) * height * 4);
  return std::make_shared<Texture>(width, height, std::move(px));
}

std::shared_ptr<Texture> Texture::White() {
  // 3 x 3, not 1 x 1: a software rasterizer compiles a separate pixel program for textures
  // whose sides are powers of two, and most pictures' are not. Solid quads drawn with this
  // texture then share the pictures' program, and the first screen needs one compile, not two.
  static std::shared_ptr<Texture> w = [] {
    uint8_t px[3 * 3 * 4];
    std::fill(std::begin(px), std::end(px), uint8_t{255});
    auto t = FromPixels(3, 3, px);
    t->SetName("white");
    return t;
  }();
  return w;
}

// The source must hold width * height * 4 bytes and must not point into this picture's own pixels,
// which assign overwrites.
void Texture::SetPixels(int width, int height, const uint8_t* rgba) {
  width_ = width;
  height_ = height;
  pixels_.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
  ++version_;
}

// The context took its textures with it, so the handles are dropped, not deleted; if kept, they
// could name unrelated textures in a new context. Version 0 differs from the starting version of
// 1, which marks the pixels as not uploaded.
void Texture::ForgetGpuHandles() {
  for (Texture* t : Live()) {
    t->gpuHandle = t->layerHandle = 0;
    t->gpuVersion = t->layerVersion = 0;
  }
  Released().clear();
  ReleasedInLayer().clear();
}

}  // namespace eng
