#pragma once
// A picture in CPU memory (RGBA8), uploaded to the GPU by the renderer on first use and again
// whenever it changes. Loaded from PNG by resource path ("GUI/moeda") or made from pixels.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Texture {
 public:
  enum class Filter { Nearest, Linear };
  enum class Wrap { Clamp, Repeat };

  Texture(int width, int height, std::vector<uint8_t> rgba);
  ~Texture();

  // By resource path without extension; loaded once and shared. None (and a log line) when missing.
  static std::shared_ptr<Texture> Load(std::string_view path);
  // Starts reading and decoding a picture on a worker thread (callable from any thread), so
  // that the Load of it that follows finds it ready: the first screen's pictures decode while
  // the window opens.
  static void Prefetch(std::string_view path);
  static std::shared_ptr<Texture> FromPixels(int width, int height, const uint8_t* rgba);
  // A 1×1 white picture, for untextured drawing.
  static std::shared_ptr<Texture> White();

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // Replaces the pixels (same size or new size); the renderer uploads them again.
  void SetPixels(int width, int height, const uint8_t* rgba);
  Filter filter = Filter::Linear;
  Wrap wrap = Wrap::Clamp;
  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }

  // Renderer side: GPU handle and the pixel version it holds.
  unsigned gpuHandle = 0;
  unsigned gpuVersion = 0;
  // The same in the GL context of a separate GUI layer (GuiLayer), when there is one.
  unsigned layerHandle = 0;
  unsigned layerVersion = 0;
  unsigned version() const { return version_; }
  // Called by the renderer when the GL context goes away.
  static void ForgetGpuHandles();
  // GPU textures of pictures that are gone, for the renderer to delete.
  static std::vector<unsigned> TakeReleasedGpuHandles();
  static std::vector<unsigned> TakeReleasedLayerHandles();

 private:
  int width_, height_;
  std::vector<uint8_t> pixels_;
  unsigned version_ = 1;
  std::string name_;
};

}  // namespace eng
