#include "engine/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/CpuCanvas.h"
#include "engine/render/Draw2D.h"
#include "engine/render/GlShaders.h"
#include "engine/render/GlState.h"
#include "engine/render/GpuTimer.h"
#include "engine/render/GuiLayer.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ResolutionScale.h"
#include "engine/render/Texture.h"
#include "engine/services/StartupTimer.h"

namespace eng {

namespace {

struct GpuVertex {
  float px, py, pz, nx, ny, nz;
  uint8_t r, g, b, a;
  float u, v;
};
static_assert(sizeof(GpuVertex) == 36);

struct Instance {
  float m[16];
  float tint[4];
};

GLuint Compile(GLenum type, const std::string& src) {
  GLuint s = glCreateShader(type);
  const char* p = src.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Error(std::string("shader does not compile: ") + log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint Link(const std::string& vs, const std::string& fs, GlslTarget t) {
  GLuint v = Compile(GL_VERTEX_SHADER, ShaderSource::Prepare(vs, t));
  GLuint f = Compile(GL_FRAGMENT_SHADER, ShaderSource::Prepare(fs, t));
  if (!v || !f) {
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    Log::Error(std::string("shader program does not link: ") + log);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// Which program family the scene's fog asks for; no fog draws as linear fog that never starts.
constexpr int kFogModes = 3;  // linear, exponential, squared exponential
int FogModeIndex() {
  if (!RenderSettings::fog || RenderSettings::fogMode == FogMode::Linear) return 0;
  return RenderSettings::fogMode == FogMode::Exponential ? 1 : 2;
}

bool NeedsTextures(const Material& m) {
  for (int s = 0; s < Material::kShaderSlots; ++s)
    if (m.ShaderSlotTexture(s)) return true;
  return false;
}

// One scene program and where its uniforms are.
struct SceneProgram {
  GLuint id = 0;
  bool textured = false;
  bool failed = false;  // the textured one is linked on first use; a failure is not retried
  GLint uViewProj = -1, uCamPos = -1, uColor = -1, uEmission = -1, uLit = -1, uToLight = -1, uLightColor = -1,
        uAmbient = -1, uFogColor = -1, uFog = -1;
  GLint uST[3] = {-1, -1, -1}, uHasMain = -1, uBlend1 = -1, uBlend2 = -1;
  unsigned cameraSerial = 0;  // the camera whose uniforms it holds
  const Material* material = nullptr;

  bool Build(GlslTarget target, bool withTextures, int fogMode) {
    textured = withTextures;
    const std::string defines = "#define FOG_MODE " + std::to_string(fogMode) + "\n";
    std::string vs = defines + (withTextures ? "#define TEXTURED\n" : "") + GlShaders::kSceneVs;
    id = Link(vs, defines + (withTextures ? GlShaders::kTexturedFs : GlShaders::kColorFs), target);
    if (!id) {
      failed = true;
      return false;
    }
    auto at = [&](const char* n) { return glGetUniformLocation(id, n); };
    uViewProj = at("uViewProj");
    uCamPos = at("uCamPos");
    uColor = at("uColor");
    uEmission = at("uEmission");
    uLit = at("uLit");
    uToLight = at("uToLight");
    uLightColor = at("uLightColor");
    uAmbient = at("uAmbient");
    uFogColor = at("uFogColor");
    uFog = at("uFog");
    if (withTextures) {
      uST[0] = at("uST0");
      uST[1] = at("uST1");
      uST[2] = at("uST2");
      uHasMain = at("uHasMain");
      uBlend1 = at("uBlend1");
      uBlend2 = at("uBlend2");
      glUseProgram(id);
      glUniform1i(at("uTex0"), 0);
      glUniform1i(at("uTex1"), 1);
      glUniform1i(at("uTex2"), 2);
      glUseProgram(0);
    }
    return true;
  }
};

}  // namespace

struct GlRenderer::Impl {
  GlslTarget target = GlslTarget::Core330;
  int width = 0, height = 0, samples = 0;
  // By fog mode (FogModeIndex): each built when a scene first draws with that mode.
  SceneProgram colour[kFogModes], textured[kFogModes];
  GLuint flat = 0;
  bool flatFailed = false;
  GLint u2dScreen = -1;
  bool baseInstance = false;  // glDrawElementsInstancedBaseInstance is there
  // The first frame, while it holds only camera clears and the 2-D layer (the splash), is put
  // together by the CPU and copied into the window: a software driver then compiles no
  // shader, and the 2-D program is not even built, before the player sees the first
  // picture. `cpuFirst` says it may still be done; `cpuFills` are the clears met so far.
  bool cpuFirst = false;
  bool cpuPending = false;
  bool firstFrameOnCpu = false;  // what the report tells
  struct Fill {
    int x, y, w, h;  // top-left origin
    Color color;
  };
  std::vector<Fill> cpuFills;
  GLuint instanceVbo = 0;
  size_t instanceCapacity = 0;
  std::vector<Instance> instances;
  GLuint vao2d = 0, vbo2d = 0, ibo2d = 0;
  GLuint msFbo = 0, msColor = 0, msDepth = 0;  // multisampled frame (GPUs only)
  GLuint resolveFbo = 0, resolveColor = 0;     // a multisampled frame resolved for reading back
  std::vector<GpuVertex> staging;
  std::vector<uint8_t> kept;  // the last finished frame, rows from the bottom
  int keptWidth = 0, keptHeight = 0;
  unsigned cameraSerial = 0;
  GlState gl;
  GpuTimer timer;

  GLuint drawFbo() const { return msFbo; }  // 0: the window

  // The scene at a reduced size (ResolutionScale): drawn into its own frame, then stretched
  // over the whole frame before the 2-D layer, which keeps the screen's own pixels.
  GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
  int sceneWidth = 0, sceneHeight = 0;
  bool scaled = false;          // this frame's scene goes into sceneFbo
  bool sceneOffscreen = false;  // always, even at the screen's size (the window has no depth)
  float scale = 1.0f;
  bool sceneFailed = false;
  bool sceneChecked = false;  // a scene target was found complete once
  // The frame the scene draws into this frame, and whether cameras' rectangles are scaled to it.
  int frameW = 0, frameH = 0;
  bool scaledRects = false;

  // The 2-D layer on a surface of its own (GuiLayer): the window's frame then holds only the
  // scene at its scaled size, drawn straight into it (`direct`) or copied from sceneFbo.
  std::unique_ptr<GuiLayer> layer;
  bool direct = false;
  GLuint layerFlat = 0, layerVao = 0, layerVbo = 0, layerIbo = 0;  // in the layer's context
  GLint layerScreen = -1;
  bool layerFailed = false;
  // The part of the screen the layer's frame covers (top-left origin; w 0: hidden), the frames
  // for which a smaller one would do, and what it holds, to leave it alone while that stays.
  struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Box&) const = default;
    bool Contains(const Box& o) const { return o.x >= x && o.y >= y && o.x + o.w <= x + w && o.y + o.h <= y + h; }
  };
  Box layerBox;
  int layerShrinkWait = 0;
  bool layerDrawn = false;
  std::vector<Vertex2D> layerVerts;
  std::vector<uint32_t> layerIdx;
  struct BatchKey {
    const Texture* tex;
    unsigned version;
    Rect clip;
    uint32_t first, count;
    bool operator==(const BatchKey& o) const {
      return tex == o.tex && version == o.version && clip.x == o.clip.x && clip.y == o.clip.y &&
             clip.width == o.clip.width && clip.height == o.clip.height && first == o.first && count == o.count;
    }
  };
  std::vector<BatchKey> layerBatches;
  int64_t layerDraws = 0, layerFrames = 0;  // frames the layer was drawn in, of all frames

  void DestroySceneTarget() {
    if (sceneFbo) glDeleteFramebuffers(1, &sceneFbo);
    if (sceneColor) glDeleteTextures(1, &sceneColor);
    if (sceneDepth) glDeleteRenderbuffers(1, &sceneDepth);
    sceneFbo = sceneColor = sceneDepth = 0;
    sceneWidth = sceneHeight = 0;
  }

  bool EnsureSceneTarget(int w, int h) {
    if (sceneFailed) return false;
    if (sceneFbo && w == sceneWidth && h == sceneHeight) return true;
    DestroySceneTarget();
    glGenTextures(1, &sceneColor);
    gl.BindTexture(0, sceneColor);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenRenderbuffers(1, &sceneDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glGenFramebuffers(1, &sceneFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
    // Asked once: the answer waits for all the work queued before it (a whole frame on a
    // software driver), and only the size changes from one target to the next.
    const bool ok = sceneChecked || glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    sceneChecked = true;
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo());
    if (!ok) {
      Log::Warning("no frame for a scaled scene here; drawing the scene at the screen's size");
      DestroySceneTarget();
      sceneFailed = true;
      return false;
    }
    sceneWidth = w;
    sceneHeight = h;
    return true;
  }

  // The scaled scene stretched over the whole frame (filtered), as the 2-D layer's first quad.
  void CompositeScene() {
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo());
    glViewport(0, 0, width, height);
    if (!EnsureFlat()) return;
    gl.Set(GlState::kScissorTest, false);
    gl.Set(GlState::kDepthTest, false);
    gl.Set(GlState::kCullFace, false);
    gl.Set(GlState::kBlend, false);
    gl.UseProgram(flat);
    glUniform2f(u2dScreen, static_cast<float>(width), static_cast<float>(height));
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The frame's first row is its bottom: the screen's top samples v = 1.
    const Vertex2D v[6] = {{0, 0, 0, 1, 0xFFFFFFFFu}, {w, 0, 1, 1, 0xFFFFFFFFu}, {w, h, 1, 0, 0xFFFFFFFFu},
                           {0, 0, 0, 1, 0xFFFFFFFFu}, {w, h, 1, 0, 0xFFFFFFFFu}, {0, h, 0, 0, 0xFFFFFFFFu}};
    gl.BindVertexArray(vao2d);
    glBindBuffer(GL_ARRAY_BUFFER, vbo2d);
    glBufferData(GL_ARRAY_BUFFER, sizeof v, v, GL_STREAM_DRAW);
    gl.BindTexture(0, sceneColor);
    glDrawArrays(GL_TRIANGLES, 0, 6);
  }

  // The bound mesh's triangles for instances [first, first + count) of the instance buffer.
  // With base instances the attributes keep pointing at the buffer's start: the vertex
  // layout is the same for every batch, and drivers that compile the vertex fetch for each
  // layout (software ones do, past 2 KB of offset) compile it once.
  void DrawInstances(GLsizei indexCount, size_t first, size_t count) {
    if (baseInstance) {
      glDrawElementsInstancedBaseInstance(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr,
                                          static_cast<GLsizei>(count), static_cast<GLuint>(first));
      return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    PointInstances(first);
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
  }

  // Drivers build a program's machine code at its first draw with each state (blending,
  // the kind of picture on each unit): tens of milliseconds on a software driver, which a
  // run would feel as a stall. The states every scene draws with are drawn once while the
  // splash is up, one a frame, with triangles of no area: nothing shows.
  static constexpr int kWarmUpSteps = 5;
  int warmUpStep = 0;
  std::shared_ptr<Mesh> warmMesh;
  // Power-of-two sides, like the world's pictures and the glyph pages; the second one tiles,
  // like the GUI's dashed rules.
  std::shared_ptr<Texture> warmTexture, warmTiled;

  void WarmUpStep() {
    if (warmUpStep >= kWarmUpSteps) return;
    const int step = warmUpStep++;
    if (!warmTexture) {
      const std::vector<uint8_t> white(4 * 4 * 4, 255);
      warmTexture = Texture::FromPixels(4, 4, white.data());
      warmTiled = Texture::FromPixels(4, 4, white.data());
      warmTiled->wrap = Texture::Wrap::Repeat;
      warmMesh = std::make_shared<Mesh>();
      warmMesh->vertices.assign(3, Vector3::zero());
      warmMesh->triangles = {0, 1, 2};
    }
    if (step >= 3) {  // the 2-D layer
      if (!EnsureFlat()) return;
      const Vertex2D v[3] = {};
      gl.UseProgram(flat);
      gl.BindVertexArray(vao2d);
      glBindBuffer(GL_ARRAY_BUFFER, vbo2d);
      glBufferData(GL_ARRAY_BUFFER, sizeof v, v, GL_STREAM_DRAW);
      gl.Set(GlState::kDepthTest, false);
      gl.Set(GlState::kBlend, true);
      gl.BlendAlpha();
      gl.BindTexture(0, TextureHandle(step == 3 ? warmTexture.get() : warmTiled.get()));
      glDrawArrays(GL_TRIANGLES, 0, 3);
      gl.Set(GlState::kBlend, false);
      return;
    }
    // Untextured opaque, untextured see-through (shadows), textured opaque.
    const bool textured = step == 2, seeThrough = step == 1;
    SceneProgram& p = textured ? this->textured[0] : colour[0];
    if (!p.id && (p.failed || !p.Build(target, textured, 0))) return;
    Upload(*warmMesh);
    instances.assign(1, Instance{});
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(Instance), instances.data());
    gl.UseProgram(p.id);
    gl.Set(GlState::kDepthTest, true);
    gl.Set(GlState::kBlend, seeThrough);
    gl.BlendAlpha();
    gl.DepthMask(!seeThrough);
    gl.Set(GlState::kCullFace, !seeThrough);
    if (textured)
      for (int u = 0; u < Material::kShaderSlots; ++u) gl.BindTexture(u, TextureHandle(warmTexture.get()));
    gl.BindVertexArray(warmMesh->gpuVao);
    DrawInstances(3, 0, 1);
    gl.Set(GlState::kBlend, false);
    gl.DepthMask(true);
  }

  bool EnsureFlat() { return Ensure2dProgram(flat, u2dScreen, flatFailed); }

  bool Ensure2dProgram(GLuint& prog, GLint& uScreen, bool& failed) {
    if (prog || failed) return prog != 0;
    prog = Link(GlShaders::k2dVs, GlShaders::k2dFs, target);
    if (!prog) {
      failed = true;
      Log::Error("the 2-D layer cannot be drawn: its shader does not build");
      return false;
    }
    gl.UseProgram(prog);
    glUniform1i(glGetUniformLocation(prog, "uTex"), 0);
    uScreen = glGetUniformLocation(prog, "uScreen");
    return true;
  }

  // The 2-D layer's vertex layout, in the current context.
  void Make2dArrays(GLuint& vao, GLuint& vbo, GLuint& ibo) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    gl.BindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    const GLsizei st = sizeof(Vertex2D);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, st, reinterpret_cast<void*>(offsetof(Vertex2D, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, st, reinterpret_cast<void*>(offsetof(Vertex2D, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, st, reinterpret_cast<void*>(offsetof(Vertex2D, rgba)));
    gl.BindVertexArray(0);
  }

  // This frame's 2-D batches over the bound frame, in the current context. The frame is the
  // screen's size, or the part of it from (ox, oy) (GL's bottom-left origin) in the layer's.
  void DrawBatches(GLuint prog, GLint uScreen, GLuint vao, GLuint vbo, bool inLayer, int ox = 0, int oy = 0) {
    glViewport(-ox, -oy, width, height);
    gl.Set(GlState::kDepthTest, false);
    gl.Set(GlState::kCullFace, false);
    gl.Set(GlState::kBlend, true);
    gl.BlendAlpha();
    gl.UseProgram(prog);
    glUniform2f(uScreen, static_cast<float>(width), static_cast<float>(height));
    gl.CountUniform();
    gl.BindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(Draw2D::vertices().size() * sizeof(Vertex2D)),
                 Draw2D::vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(Draw2D::indices().size() * sizeof(uint32_t)),
                 Draw2D::indices().data(), GL_STREAM_DRAW);
    for (const Batch2D& b : Draw2D::batches()) {
      if (!b.indexCount) continue;
      const bool clip = b.clip.width > 0.0f && b.clip.height > 0.0f;
      gl.Set(GlState::kScissorTest, clip);
      if (clip) {
        // Clip rectangles come with a top-left origin; GL counts rows from the bottom.
        GLint x = static_cast<GLint>(b.clip.x);
        GLint y = static_cast<GLint>(static_cast<float>(height) - (b.clip.y + b.clip.height));
        glScissor(x - ox, y - oy, static_cast<GLsizei>(b.clip.width + 0.5f),
                  static_cast<GLsizei>(b.clip.height + 0.5f));
      }
      gl.BindTexture(0, TextureHandle(b.texture.get(), inLayer));
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<size_t>(b.firstIndex) * sizeof(uint32_t)));
    }
    gl.Set(GlState::kScissorTest, false);
    gl.Set(GlState::kBlend, false);
  }

  // The scene's frame copied into the window's frame of the same (scaled) size.
  void CopySceneToWindow() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl.Set(GlState::kScissorTest, false);
    glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, sceneWidth, sceneHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  // The screen's part the 2-D layer draws on: its vertices' bounds, widened to whole steps
  // so small movements keep the same frame. Empty (w 0) when it draws nothing.
  Box LayerBoxNeeded() const {
    const auto& v = Draw2D::vertices();
    if (Draw2D::batches().empty() || v.empty()) return {};
    float x0 = v[0].x, y0 = v[0].y, x1 = v[0].x, y1 = v[0].y;
    for (const Vertex2D& p : v) {
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
    constexpr int kStep = 32;
    const auto down = [](float f, int hi) {
      return std::clamp(static_cast<int>(std::floor(f / kStep)) * kStep, 0, hi);
    };
    const auto up = [](float f, int hi) { return std::clamp(static_cast<int>(std::ceil(f / kStep)) * kStep, 0, hi); };
    Box b;
    b.x = down(x0, width);
    b.y = down(y0, height);
    b.w = up(x1, width) - b.x;
    b.h = up(y1, height) - b.y;
    if (b.w <= 0 || b.h <= 0) return {};
    return b;
  }

  // Whether the 2-D layer holds what it held when last drawn (kept for the next comparison).
  bool LayerUnchanged() {
    const auto& v = Draw2D::vertices();
    const auto& idx = Draw2D::indices();
    const auto& batches = Draw2D::batches();
    bool same = layerDrawn && v.size() == layerVerts.size() && idx.size() == layerIdx.size() &&
                batches.size() == layerBatches.size() &&
                (v.empty() || std::memcmp(v.data(), layerVerts.data(), v.size() * sizeof(Vertex2D)) == 0) &&
                (idx.empty() || std::memcmp(idx.data(), layerIdx.data(), idx.size() * sizeof(uint32_t)) == 0);
    for (size_t i = 0; same && i < batches.size(); ++i) {
      const Batch2D& b = batches[i];
      const Texture* t = b.texture ? b.texture.get() : Texture::White().get();
      same = layerBatches[i] == BatchKey{t, t->version(), b.clip, b.firstIndex, b.indexCount};
    }
    if (same) return true;
    layerVerts = v;
    layerIdx = idx;
    layerBatches.clear();
    for (const Batch2D& b : batches) {
      const Texture* t = b.texture ? b.texture.get() : Texture::White().get();
      layerBatches.push_back(BatchKey{t, t->version(), b.clip, b.firstIndex, b.indexCount});
    }
    return false;
  }

  // The 2-D layer on its own surface: cleared to see-through, then the batches, with straight
  // alpha over that leaves the layer's alpha as a compositor expects it (premultiplied). The
  // surface grows at once to what the GUI covers and shrinks after a second of needing less.
  void DrawLayer() {
    const Box need = LayerBoxNeeded();
    bool moved = false;
    if (!layerBox.Contains(need) || (need.w == 0) != (layerBox.w == 0)) {
      moved = true;
    } else if (!(need == layerBox)) {
      moved = ++layerShrinkWait >= 60;
    } else {
      layerShrinkWait = 0;
    }
    ++layerFrames;
    if (moved) {
      layerBox = need;
      layerShrinkWait = 0;
      layerDrawn = false;
    }
    if (LayerUnchanged()) return;  // the page keeps showing what was drawn
    if (layerBox.w == 0) {
      layer->Hide();
      layerDrawn = true;
      return;
    }
    layer->Begin(layerBox.x, layerBox.y, layerBox.w, layerBox.h, width, height);
    gl.Invalidate();  // another context: nothing cached holds there
    for (unsigned h : Texture::TakeReleasedLayerHandles()) {
      GLuint id = h;
      glDeleteTextures(1, &id);
    }
    if (!layerVao) Make2dArrays(layerVao, layerVbo, layerIbo);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.Set(GlState::kScissorTest, false);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    if (Ensure2dProgram(layerFlat, layerScreen, layerFailed))
      DrawBatches(layerFlat, layerScreen, layerVao, layerVbo, true, layerBox.x, height - (layerBox.y + layerBox.h));
    layer->End();
    gl.Invalidate();
    layerDrawn = true;
    ++layerDraws;
  }

  void DestroyLayer() {
    if (!layer) return;
    layer->Begin(0, 0, 1, 1, width, height);
    if (layerFlat) glDeleteProgram(layerFlat);
    if (layerVbo) glDeleteBuffers(1, &layerVbo);
    if (layerIbo) glDeleteBuffers(1, &layerIbo);
    if (layerVao) glDeleteVertexArrays(1, &layerVao);
    layerFlat = layerVbo = layerIbo = layerVao = 0;
    layer->End();
    gl.Invalidate();
  }

  // The clears the CPU frame held back, made by GL after all (the frame needs the GPU).
  void ReplayFills() {
    cpuPending = false;
    for (const Fill& f : cpuFills) {
      const bool whole = f.x == 0 && f.y == 0 && f.w == width && f.h == height;
      gl.Set(GlState::kScissorTest, !whole);
      if (!whole) glScissor(f.x, height - (f.y + f.h), f.w, f.h);
      glClearColor(f.color.r, f.color.g, f.color.b, 1.0f);
      gl.DepthMask(true);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    gl.Set(GlState::kScissorTest, false);
    cpuFills.clear();
  }

  // The clears and the 2-D layer drawn by the CPU and copied into the window. False (nothing
  // drawn) when the layer is more than the CPU should draw.
  bool DrawOnCpu() {
    CpuCanvas canvas(width, height);
    for (const Fill& f : cpuFills) canvas.Fill(f.x, f.y, f.w, f.h, f.color);
    if (!canvas.Draw(Draw2D::batches(), Draw2D::vertices(), Draw2D::indices())) return false;
    firstFrameOnCpu = true;
    // Uploaded in the window's own byte order and copied one to one with rows turned over
    // (the picture's first row is the window's top), a software driver copies the memory.
    GLuint tex = 0, fbo = 0;
    glGenTextures(1, &tex);
    gl.BindTexture(0, tex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 canvas.pixels().data());
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl.Set(GlState::kScissorTest, false);
    glBlitFramebuffer(0, height, width, 0, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &tex);
    gl.Invalidate();
    return true;
  }

  void DestroyTargets() {
    GLuint fbos[2] = {msFbo, resolveFbo};
    glDeleteFramebuffers(2, fbos);
    GLuint rbs[3] = {msColor, msDepth, resolveColor};
    glDeleteRenderbuffers(3, rbs);
    msFbo = msColor = msDepth = resolveFbo = resolveColor = 0;
  }

  bool CreateTargets(int w, int h) {
    width = std::max(1, w);
    height = std::max(1, h);
    if (samples <= 1) return true;  // the window's own framebuffer is the frame
    DestroyTargets();
    glGenFramebuffers(1, &msFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
    glGenRenderbuffers(1, &msColor);
    glBindRenderbuffer(GL_RENDERBUFFER, msColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor);
    glGenRenderbuffers(1, &msDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, msDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msDepth);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok) {
      glGenFramebuffers(1, &resolveFbo);
      glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
      glGenRenderbuffers(1, &resolveColor);
      glBindRenderbuffer(GL_RENDERBUFFER, resolveColor);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor);
      ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
      // No multisampling here: draw straight into the window instead.
      Log::Warning("multisampled frame not available; drawing without anti-aliasing");
      DestroyTargets();
      samples = 0;
    }
    return true;
  }

  void Upload(Mesh& m) {
    if (m.gpuVao && m.gpuVersion == m.version()) return;
    if (!m.gpuVao) {
      glGenVertexArrays(1, &m.gpuVao);
      glGenBuffers(1, &m.gpuVbo);
      glGenBuffers(1, &m.gpuIbo);
    }
    staging.resize(m.vertices.size());
    for (size_t i = 0; i < m.vertices.size(); ++i) {
      const Vector3& p = m.vertices[i];
      Vector3 n = i < m.normals.size() ? m.normals[i] : Vector3::up();
      Color c = i < m.colors.size() ? m.colors[i] : Color::white();
      Vector2 t = i < m.uv.size() ? m.uv[i] : Vector2{};
      staging[i] = GpuVertex{
          p.x, p.y, p.z, n.x, n.y, n.z, Mathf::ToByte(c.r), Mathf::ToByte(c.g), Mathf::ToByte(c.b), Mathf::ToByte(c.a),
          t.x, t.y};
    }
    gl.BindVertexArray(m.gpuVao);
    glBindBuffer(GL_ARRAY_BUFFER, m.gpuVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging.size() * sizeof(GpuVertex)), staging.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.gpuIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.triangles.size() * sizeof(uint32_t)),
                 m.triangles.data(), GL_STATIC_DRAW);
    const GLsizei st = sizeof(GpuVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, st, reinterpret_cast<void*>(offsetof(GpuVertex, px)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, st, reinterpret_cast<void*>(offsetof(GpuVertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, st, reinterpret_cast<void*>(offsetof(GpuVertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, st, reinterpret_cast<void*>(offsetof(GpuVertex, u)));
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    for (GLuint a = 4; a <= 8; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    PointInstances(0);
    m.gpuVersion = m.version();
  }

  // The bound array's instance attributes, from instance `first` of the instance buffer.
  void PointInstances(size_t first) {
    const GLsizei st = sizeof(Instance);
    const size_t base = first * sizeof(Instance);
    for (GLuint a = 0; a < 4; ++a)
      glVertexAttribPointer(4 + a, 4, GL_FLOAT, GL_FALSE, st, reinterpret_cast<void*>(base + a * 16));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, st, reinterpret_cast<void*>(base + offsetof(Instance, tint)));
  }

  // The picture's texture in the window's context, or in the GUI layer's (`inLayer`).
  GLuint TextureHandle(const Texture* t, bool inLayer = false) {
    if (!t) t = Texture::White().get();
    auto* tex = const_cast<Texture*>(t);
    unsigned& handle = inLayer ? tex->layerHandle : tex->gpuHandle;
    unsigned& version = inLayer ? tex->layerVersion : tex->gpuVersion;
    if (handle && version == tex->version()) return handle;
    StartupTimer::Phase phase(StartupTimer::kTexturesAndFonts);
    if (!handle) glGenTextures(1, &handle);
    gl.BindTexture(0, handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width(), tex->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 tex->pixels().data());
    GLint filter = tex->filter == Texture::Filter::Nearest ? GL_NEAREST : GL_LINEAR;
    GLint wrap = tex->wrap == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    version = tex->version();
    return handle;
  }

  // The program for a material, made current with this camera's uniforms; none when the
  // textured one cannot be built.
  SceneProgram* Program(const Material& m, const Camera& cam) {
    const int fog = FogModeIndex();
    const bool tex = NeedsTextures(m);
    SceneProgram* p = tex ? &textured[fog] : &colour[fog];
    if (!p->id && !p->failed && !p->Build(target, tex, fog))
      Log::Error(std::string(tex ? "textured" : "untextured") +
                 " materials cannot be drawn with this fog: their shader does not build");
    if (!p->id) return nullptr;
    gl.UseProgram(p->id);
    if (p->cameraSerial != cameraSerial) {
      p->cameraSerial = cameraSerial;
      p->material = nullptr;
      SetCameraUniforms(*p, cam);
    }
    return p;
  }

  void SetCameraUniforms(const SceneProgram& p, const Camera& cam) {
    Matrix4x4 vp = cam.viewProjectionMatrix();
    glUniformMatrix4fv(p.uViewProj, 1, GL_FALSE, vp.m);
    Vector3 cp = cam.transform()->position();
    glUniform3f(p.uCamPos, cp.x, cp.y, cp.z);
    Light* sun = Light::main();
    Vector3 toLight = -(sun ? sun->direction() : Light::DefaultDirection());
    Color lc = sun ? sun->color * sun->intensity : Color(1.0f, 0.95f, 0.85f) * 0.8f;
    glUniform3f(p.uToLight, toLight.x, toLight.y, toLight.z);
    glUniform3f(p.uLightColor, lc.r, lc.g, lc.b);
    Color amb = RenderSettings::ambientLight;
    glUniform3f(p.uAmbient, amb.r, amb.g, amb.b);
    Color fc = RenderSettings::fogColor;
    glUniform3f(p.uFogColor, fc.r, fc.g, fc.b);
    // Linear fog as dist * scale + offset; no fog is scale 0, offset 1.
    // The mode itself is the program's (FOG_MODE), not a uniform.
    float scale = 0.0f, offset = 1.0f;
    if (RenderSettings::fog && RenderSettings::fogMode == FogMode::Linear) {
      float span = std::max(RenderSettings::fogEndDistance - RenderSettings::fogStartDistance, 1e-4f);
      scale = -1.0f / span;
      offset = RenderSettings::fogEndDistance / span;
    }
    glUniform4f(p.uFog, scale, offset, 0.0f, RenderSettings::fogDensity);
    gl.CountUniform(7);
  }

  void SetMaterial(SceneProgram& p, const Material& mat) {
    if (p.material == &mat) return;
    p.material = &mat;
    glUniform4f(p.uColor, mat.color.r, mat.color.g, mat.color.b, mat.color.a);
    glUniform3f(p.uEmission, mat.emission.r, mat.emission.g, mat.emission.b);
    glUniform1f(p.uLit, mat.lit() ? 1.0f : 0.0f);
    gl.CountUniform(3);
    if (!p.textured) return;
    for (int s = 0; s < Material::kShaderSlots; ++s) {
      gl.BindTexture(s, TextureHandle(mat.ShaderSlotTexture(s)));
      Vector2 sc = mat.ShaderSlotScale(s), of = mat.ShaderSlotOffset(s);
      glUniform4f(p.uST[s], sc.x, sc.y, of.x, of.y);
    }
    glUniform1i(p.uHasMain, mat.ShaderSlotTexture(0) ? 1 : 0);
    glUniform1i(p.uBlend1, mat.ShaderSlotTexture(1) ? 1 : 0);
    glUniform1i(p.uBlend2, mat.ShaderSlotTexture(2) ? 1 : 0);
    gl.CountUniform(6);
  }

  void UploadInstances(const RenderQueue& q) {
    const auto& items = q.sortedItems();
    instances.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
      std::memcpy(instances[i].m, items[i].model.m, sizeof(float) * 16);
      instances[i].tint[0] = items[i].tint.r;
      instances[i].tint[1] = items[i].tint.g;
      instances[i].tint[2] = items[i].tint.b;
      instances[i].tint[3] = items[i].tint.a;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    while (instanceCapacity < items.size()) instanceCapacity *= 2;
    // Orphan the old storage so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity * sizeof(Instance)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(items.size() * sizeof(Instance)), instances.data());
  }

  void KeepFrame() {
    GLuint from = 0;
    if (msFbo) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo);
      glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
      from = resolveFbo;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    if (!from) glReadBuffer(GL_BACK);
    kept.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, kept.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    keptWidth = width;
    keptHeight = height;
  }
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}

GlRenderer::~GlRenderer() {
  // The context is still current here (the backend uninstalls before deleting it).
  Impl& d = *impl_;
  d.DestroyLayer();
  for (int f = 0; f < kFogModes; ++f) {
    if (d.colour[f].id) glDeleteProgram(d.colour[f].id);
    if (d.textured[f].id) glDeleteProgram(d.textured[f].id);
  }
  if (d.flat) glDeleteProgram(d.flat);
  if (d.instanceVbo) glDeleteBuffers(1, &d.instanceVbo);
  if (d.vbo2d) glDeleteBuffers(1, &d.vbo2d);
  if (d.ibo2d) glDeleteBuffers(1, &d.ibo2d);
  if (d.vao2d) glDeleteVertexArrays(1, &d.vao2d);
  d.DestroyTargets();
  d.DestroySceneTarget();
  Texture::ForgetGpuHandles();
  Mesh::ForgetGpuHandles();
}

bool GlRenderer::Init(int width, int height, int samples, GlslTarget target) {
  Impl& d = *impl_;
  d.target = target;
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  d.samples = std::min(samples, static_cast<int>(maxSamples));
  d.CreateTargets(width, height);
  d.baseInstance =
      target == GlslTarget::Core330 && (epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_base_instance"));
  // A first frame of the CPU's needs BGRA uploads (desktop GL) and the window as the frame.
  // ZAN_CPU_FIRST_FRAME=0 has the GPU draw it.
  const char* cpuFirst = std::getenv("ZAN_CPU_FIRST_FRAME");
  d.cpuFirst = target == GlslTarget::Core330 && d.samples <= 1 && !d.sceneOffscreen &&
               !(cpuFirst && std::string(cpuFirst) == "0");
  // Programs are built when first drawn with, the world's at a camera's first draw. Without
  // the CPU's first frame the first screen needs the 2-D one at once: it is built here, so a
  // driver that cannot build it leaves the window unused.
  if (!d.cpuFirst && !d.EnsureFlat()) return false;
  glUseProgram(0);
  d.gl.Invalidate();

  glGenBuffers(1, &d.instanceVbo);
  glBindBuffer(GL_ARRAY_BUFFER, d.instanceVbo);
  d.instanceCapacity = 1024;
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.instanceCapacity * sizeof(Instance)), nullptr,
               GL_STREAM_DRAW);
  d.instances.reserve(d.instanceCapacity);

  d.Make2dArrays(d.vao2d, d.vbo2d, d.ibo2d);

  d.timer.Init();
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);  // clockwise seen from outside is the front in this left-handed world
  samples_ = d.samples;
  return true;
}

void GlRenderer::SetSceneOffscreen(bool on) { impl_->sceneOffscreen = on; }

bool GlRenderer::SetGuiLayer(std::unique_ptr<GuiLayer> layer) {
  Impl& d = *impl_;
  // A multisampled frame is resolved at the screen's size anyway: the layer would save nothing.
  if (d.msFbo || d.cpuFirst) return false;
  d.DestroyLayer();
  d.layer = std::move(layer);
  return d.layer != nullptr;
}

void GlRenderer::Resize(int width, int height) {
  Impl& d = *impl_;
  if (width == d.width && height == d.height) return;
  d.CreateTargets(width, height);
}

void GlRenderer::BeginFrame() {
  Impl& d = *impl_;
  for (unsigned h : Mesh::TakeReleasedGpuHandles()) {
    GLuint id = h;
    glDeleteVertexArrays(1, &id);
    d.gl.Invalidate();  // the deleted array may have been the bound one
  }
  for (unsigned h : Mesh::TakeReleasedGpuBuffers()) {
    GLuint id = h;
    glDeleteBuffers(1, &id);
  }
  for (unsigned h : Texture::TakeReleasedGpuHandles()) {
    GLuint id = h;
    glDeleteTextures(1, &id);
    d.gl.Invalidate();
  }
  d.gl.ResetCounts();
  d.timer.Begin(GpuTimer::kScene);
  d.cpuPending = d.cpuFirst;
  d.cpuFirst = false;  // the first frame only
  if (totals().frames > 0) ResolutionScale::AddFrame(Time::unscaledDeltaTime);
  d.scale = ResolutionScale::current();
  d.scaled = d.direct = false;
  d.frameW = d.width;
  d.frameH = d.height;
  const bool layered = d.layer && !d.cpuPending;
  if (!d.cpuPending && (d.scale < 0.999f || d.sceneOffscreen || layered)) {
    const int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(d.width) * d.scale)));
    const int sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(d.height) * d.scale)));
    // Under a GUI layer the window's frame is the scene's size; with a depth buffer of its own
    // the scene draws straight into it.
    if (layered) d.layer->SetSceneSize(sw, sh);
    d.scaled = (!layered || d.sceneOffscreen) && d.EnsureSceneTarget(sw, sh);
    d.direct = layered && !d.scaled;
    if (d.scaled || d.direct) {
      d.frameW = sw;
      d.frameH = sh;
    }
  }
  d.scaledRects = d.scaled || d.direct;
  if (!d.scaledRects) d.scale = 1.0f;
  glBindFramebuffer(GL_FRAMEBUFFER, d.scaled ? d.sceneFbo : d.drawFbo());
  glViewport(0, 0, d.frameW, d.frameH);
  d.gl.Set(GlState::kScissorTest, false);
  if (d.cpuPending) {
    d.cpuFills.assign(1, Impl::Fill{0, 0, d.width, d.height, Color(0, 0, 0, 1)});
    return;
  }
  glClearColor(0, 0, 0, 1);
  d.gl.DepthMask(true);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (totals().frames > 0) d.WarmUpStep();  // from the second frame on
}

void GlRenderer::DrawCamera(const Camera& cam, const RenderQueue& q) {
  Impl& d = *impl_;
  Rect r = cam.pixelRect();
  GLint vx = static_cast<GLint>(r.x), vy = static_cast<GLint>(r.y);
  GLsizei vw = static_cast<GLsizei>(r.width), vh = static_cast<GLsizei>(r.height);
  if (vw <= 0 || vh <= 0) return;
  if (d.cpuPending) {
    if (q.batches().empty()) {
      if (cam.clearFlags == CameraClearFlags::SolidColor) {
        const Impl::Fill f{vx, d.height - (vy + vh), vw, vh, cam.backgroundColor};
        if (f.x <= 0 && f.y <= 0 && f.x + f.w >= d.width && f.y + f.h >= d.height) d.cpuFills.clear();
        d.cpuFills.push_back(f);
      }
      return;
    }
    d.ReplayFills();  // the world is drawn: the GPU draws this frame
  }
  int fw = d.width, fh = d.height;
  if (d.scaledRects) {
    // The camera's rectangle in the scaled frame, edges rounded so neighbours still meet.
    const float s = d.scale;
    const GLint x1 = static_cast<GLint>(std::lround((r.x + r.width) * s));
    const GLint y1 = static_cast<GLint>(std::lround((r.y + r.height) * s));
    vx = static_cast<GLint>(std::lround(r.x * s));
    vy = static_cast<GLint>(std::lround(r.y * s));
    vw = std::max(1, x1 - vx);
    vh = std::max(1, y1 - vy);
    fw = d.frameW;
    fh = d.frameH;
  }
  glViewport(vx, vy, vw, vh);
  // A camera covering the whole frame needs no scissor, and its clear stays a fast one.
  const bool partial = vx > 0 || vy > 0 || vw < fw || vh < fh;
  d.gl.Set(GlState::kScissorTest, partial);
  if (partial) glScissor(vx, vy, vw, vh);
  d.gl.DepthMask(true);
  if (cam.clearFlags == CameraClearFlags::SolidColor) {
    Color bg = cam.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (cam.clearFlags == CameraClearFlags::Depth) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  if (q.batches().empty()) return;

  // One upload of every instance for this camera; batches point into it.
  d.UploadInstances(q);
  ++d.cameraSerial;
  d.gl.Set(GlState::kDepthTest, true);
  d.gl.BlendAlpha();
  for (const DrawBatch& b : q.batches()) {
    Mesh* mesh = const_cast<Mesh*>(b.mesh);
    if (mesh->triangles.empty()) continue;
    const Material& mat = *b.material;
    SceneProgram* p = d.Program(mat, cam);
    if (!p) continue;
    const bool tr = mat.transparent();
    d.gl.Set(GlState::kBlend, tr);
    d.gl.DepthMask(!tr);
    d.gl.Set(GlState::kCullFace, !(mat.doubleSided || tr));
    d.SetMaterial(*p, mat);
    d.Upload(*mesh);
    d.gl.BindVertexArray(mesh->gpuVao);
    d.DrawInstances(static_cast<GLsizei>(mesh->triangles.size()), b.first, b.count);
  }
  d.gl.Set(GlState::kBlend, false);
  d.gl.DepthMask(true);
  d.gl.Set(GlState::kScissorTest, false);
}

void GlRenderer::Draw2DLayer() {
  Impl& d = *impl_;
  d.timer.Begin(GpuTimer::kGui);
  const auto& batches = Draw2D::batches();
  // The CPU's first frame, or the GPU's when the layer is too much for the CPU.
  if (d.cpuPending && !d.DrawOnCpu()) d.ReplayFills();
  if (d.layer && !d.cpuPending) {
    if (d.scaled) d.CopySceneToWindow();
    d.scaled = d.direct = false;
    d.DrawLayer();
  } else {
    if (d.scaled) {
      d.CompositeScene();
      d.scaled = false;
    }
    if (!d.cpuPending && !batches.empty() && d.EnsureFlat()) {
      glBindFramebuffer(GL_FRAMEBUFFER, d.drawFbo());
      d.DrawBatches(d.flat, d.u2dScreen, d.vao2d, d.vbo2d, false);
    }
  }
  d.cpuPending = false;
  d.cpuFills.clear();
  d.timer.End();
  frameStats().stateChanges = d.gl.changes();
  frameStats().uniformUpdates = d.gl.uniforms();
}

void GlRenderer::PresentToWindow(int ww, int wh) {
  Impl& d = *impl_;
  if (d.msFbo) {
    d.timer.Begin(GpuTimer::kPresent);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.msFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const bool same = ww == d.width && wh == d.height;
    glBlitFramebuffer(0, 0, d.width, d.height, 0, 0, ww, wh, GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    d.timer.End();
  }
  // Under a GUI layer the window holds only the scene: there is no whole frame to keep.
  if (keepFrames_ && !d.layer) d.KeepFrame();
}

void GlRenderer::FrameShown() { impl_->timer.EndFrame(); }

bool GlRenderer::ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
  Impl& d = *impl_;
  if (d.kept.empty()) return false;
  width = d.keptWidth;
  height = d.keptHeight;
  rgba.resize(d.kept.size());
  // GL hands rows bottom first; pictures are stored top first.
  const size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::memcpy(rgba.data() + static_cast<size_t>(y) * row, d.kept.data() + static_cast<size_t>(height - 1 - y) * row,
                row);
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the frame is opaque
  return glGetError() == GL_NO_ERROR;
}

void GlRenderer::ReportDetails(nlohmann::ordered_json& j) const {
  const Impl& d = *impl_;
  j["samples"] = d.samples;
  j["offscreen_frame"] = d.msFbo != 0;
  j["first_frame_drawn_by"] = d.firstFrameOnCpu ? "cpu" : "gpu";
  // The scale the last frame's scene was drawn at, and how often it stepped.
  j["resolution_scale"] = static_cast<double>(std::lround(d.scale * 100.0f)) / 100.0;
  j["dynamic_resolution"] = ResolutionScale::dynamic;
  j["resolution_drops"] = ResolutionScale::drops();
  j["resolution_rises"] = ResolutionScale::rises();
  // The GUI on a surface of its own: the part of the screen it covers, and how often it was
  // drawn again (it is left alone while it stays the same).
  if (d.layer)
    j["gui_layer"] = {{"box", {d.layerBox.x, d.layerBox.y, d.layerBox.w, d.layerBox.h}},
                      {"frames", d.layerFrames},
                      {"draws", d.layerDraws}};
  else
    j["gui_layer"] = nullptr;
  if (!d.timer.available()) {
    j["gpu_ms"] = nullptr;
    return;
  }
  nlohmann::ordered_json g;
  for (int p = 0; p < GpuTimer::kPasses; ++p) {
    double avg = d.timer.AverageMs(p);
    if (avg < 0.0) continue;
    g[GpuTimer::PassName(p)] = static_cast<double>(static_cast<long long>(avg * 1000.0 + 0.5)) / 1000.0;
  }
  j["gpu_ms"] = g;
}

}  // namespace eng
