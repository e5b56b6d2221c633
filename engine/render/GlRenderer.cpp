#include "engine/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <cstring>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/StartupTimer.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {

const char* kSceneVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
layout(location = 4) in vec4 iM0;
layout(location = 5) in vec4 iM1;
layout(location = 6) in vec4 iM2;
layout(location = 7) in vec4 iM3;
layout(location = 8) in vec4 iTint;
uniform mat4 uViewProj;
uniform vec3 uCamPos;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUV;
out float vDist;
void main() {
  mat4 m = mat4(iM0, iM1, iM2, iM3);
  vec4 wp = m * vec4(aPos, 1.0);
  vNormal = transpose(inverse(mat3(m))) * aNormal;
  vColor = aColor * iTint;
  vUV = aUV;
  vDist = length(wp.xyz - uCamPos);
  gl_Position = uViewProj * wp;
}
)";

const char* kSceneFs = R"(
in vec3 vNormal;
in vec4 vColor;
in vec2 vUV;
in float vDist;
out vec4 fragColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uLit;
uniform sampler2D uTex0;
uniform sampler2D uTex1;
uniform sampler2D uTex2;
uniform vec4 uST0;
uniform vec4 uST1;
uniform vec4 uST2;
uniform int uHasMain;
uniform int uBlend1;
uniform int uBlend2;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec4 uFog;  // mode (0 off, 1 linear, 2 exp, 3 exp2), start, end, density
void main() {
  // Untextured materials skip the fetch: software rasterizers pay for every sample.
  vec4 base = uHasMain == 1 ? texture(uTex0, vUV * uST0.xy + uST0.zw) : vec4(1.0);
  if (uBlend1 == 1) {
    vec4 b = texture(uTex1, vUV * uST1.xy + uST1.zw);
    base.rgb = mix(base.rgb, b.rgb, b.a);
  }
  if (uBlend2 == 1) {
    vec4 b = texture(uTex2, vUV * uST2.xy + uST2.zw);
    base.rgb = mix(base.rgb, b.rgb, b.a);
  }
  vec4 c = base * vColor * uColor;
  if (uLit == 1) {
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
    float d = max(dot(n, uToLight), 0.0);
    // Sky-tinted ambient from above, a little darker from below, keeps shapes readable.
    vec3 amb = uAmbient * (0.8 + 0.2 * n.y);
    c.rgb *= amb + uLightColor * d;
  }
  c.rgb += uEmission;
  float f = 1.0;
  if (uFog.x > 0.5 && uFog.x < 1.5) f = clamp((uFog.z - vDist) / max(uFog.z - uFog.y, 1e-4), 0.0, 1.0);
  else if (uFog.x > 1.5 && uFog.x < 2.5) f = clamp(exp(-uFog.w * vDist), 0.0, 1.0);
  else if (uFog.x > 2.5) f = clamp(exp(-(uFog.w * vDist) * (uFog.w * vDist)), 0.0, 1.0);
  c.rgb = mix(uFogColor, c.rgb, f);
  fragColor = c;
}
)";

const char* k2dVs = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  // Packed as 0xRRGGBBAA in a little-endian word: the bytes arrive as A, B, G, R.
  vColor = aColor.abgr;
  gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* k2dFs = R"(
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTex;
void main() { fragColor = texture(uTex, vUV) * vColor; }
)";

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

uint8_t Byte(float f) { return static_cast<uint8_t>(Mathf::Clamp01(f) * 255.0f + 0.5f); }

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

GLuint Link(const char* vs, const char* fs, GlslTarget t) {
  GLuint v = Compile(GL_VERTEX_SHADER, ShaderSource::Prepare(vs, t));
  GLuint f = Compile(GL_FRAGMENT_SHADER, ShaderSource::Prepare(fs, t));
  if (!v || !f) return 0;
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

}  // namespace

struct GlRenderer::Impl {
  GlslTarget target = GlslTarget::Core330;
  int width = 0, height = 0, samples = 0;
  GLuint scene = 0, flat = 0;
  GLint uViewProj, uCamPos, uColor, uEmission, uLit, uST[3], uHasMain, uBlend1, uBlend2, uToLight, uLightColor,
      uAmbient, uFogColor, uFog;
  GLint u2dScreen;
  GLuint instanceVbo = 0;
  size_t instanceCapacity = 0;
  std::vector<Instance> instances;
  GLuint vao2d = 0, vbo2d = 0, ibo2d = 0;
  GLuint msFbo = 0, msColor = 0, msDepth = 0;     // multisampled target (when samples > 1)
  GLuint outFbo = 0, outColor = 0, outDepth = 0;  // the resolved frame
  std::vector<GpuVertex> staging;
  bool clearedThisFrame = false;

  GLuint drawFbo() const { return msFbo ? msFbo : outFbo; }

  void DestroyTargets() {
    GLuint fbos[2] = {msFbo, outFbo};
    glDeleteFramebuffers(2, fbos);
    GLuint rbs[4] = {msColor, msDepth, outDepth, outColor};
    glDeleteRenderbuffers(4, rbs);
    msFbo = msColor = msDepth = outFbo = outColor = outDepth = 0;
  }

  bool CreateTargets(int w, int h) {
    DestroyTargets();
    width = std::max(1, w);
    height = std::max(1, h);
    glGenFramebuffers(1, &outFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, outFbo);
    glGenRenderbuffers(1, &outColor);
    glBindRenderbuffer(GL_RENDERBUFFER, outColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, outColor);
    if (samples <= 1) {
      glGenRenderbuffers(1, &outDepth);
      glBindRenderbuffer(GL_RENDERBUFFER, outDepth);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, outDepth);
    }
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok && samples > 1) {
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
      if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // No multisampling here: fall back to a plain frame with its own depth.
        Log::Warning("multisampled frame not available; drawing without anti-aliasing");
        samples = 0;
        return CreateTargets(w, h);
      }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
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
      staging[i] = GpuVertex{p.x, p.y, p.z, n.x, n.y, n.z, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a), t.x, t.y};
    }
    glBindVertexArray(m.gpuVao);
    glBindBuffer(GL_ARRAY_BUFFER, m.gpuVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging.size() * sizeof(GpuVertex)), staging.data(),
                 GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.gpuIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.triangles.size() * sizeof(uint32_t)),
                 m.triangles.data(), GL_DYNAMIC_DRAW);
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
    glBindVertexArray(0);
    m.gpuVersion = m.version();
  }

  GLuint TextureHandle(const Texture* t) {
    if (!t) t = Texture::White().get();
    auto* tex = const_cast<Texture*>(t);
    if (tex->gpuHandle && tex->gpuVersion == tex->version()) return tex->gpuHandle;
    StartupTimer::Phase phase(StartupTimer::kTexturesAndFonts);
    if (!tex->gpuHandle) glGenTextures(1, &tex->gpuHandle);
    glBindTexture(GL_TEXTURE_2D, tex->gpuHandle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width(), tex->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 tex->pixels().data());
    GLint filter = tex->filter == Texture::Filter::Nearest ? GL_NEAREST : GL_LINEAR;
    GLint wrap = tex->wrap == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    tex->gpuVersion = tex->version();
    return tex->gpuHandle;
  }
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}

GlRenderer::~GlRenderer() {
  // The context is still current here (the backend uninstalls before deleting it).
  Impl& d = *impl_;
  if (d.scene) glDeleteProgram(d.scene);
  if (d.flat) glDeleteProgram(d.flat);
  if (d.instanceVbo) glDeleteBuffers(1, &d.instanceVbo);
  if (d.vbo2d) glDeleteBuffers(1, &d.vbo2d);
  if (d.ibo2d) glDeleteBuffers(1, &d.ibo2d);
  if (d.vao2d) glDeleteVertexArrays(1, &d.vao2d);
  if (d.outFbo || d.msFbo) d.DestroyTargets();
  Texture::ForgetGpuHandles();
  Mesh::ForgetGpuHandles();
}

bool GlRenderer::Init(int width, int height, int samples, GlslTarget target) {
  Impl& d = *impl_;
  d.target = target;
  d.scene = Link(kSceneVs, kSceneFs, target);
  d.flat = Link(k2dVs, k2dFs, target);
  if (!d.scene || !d.flat) return false;
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  d.samples = std::min(samples, static_cast<int>(maxSamples));
  GLuint p = d.scene;
  d.uViewProj = glGetUniformLocation(p, "uViewProj");
  d.uCamPos = glGetUniformLocation(p, "uCamPos");
  d.uColor = glGetUniformLocation(p, "uColor");
  d.uEmission = glGetUniformLocation(p, "uEmission");
  d.uLit = glGetUniformLocation(p, "uLit");
  d.uST[0] = glGetUniformLocation(p, "uST0");
  d.uST[1] = glGetUniformLocation(p, "uST1");
  d.uST[2] = glGetUniformLocation(p, "uST2");
  d.uHasMain = glGetUniformLocation(p, "uHasMain");
  d.uBlend1 = glGetUniformLocation(p, "uBlend1");
  d.uBlend2 = glGetUniformLocation(p, "uBlend2");
  d.uToLight = glGetUniformLocation(p, "uToLight");
  d.uLightColor = glGetUniformLocation(p, "uLightColor");
  d.uAmbient = glGetUniformLocation(p, "uAmbient");
  d.uFogColor = glGetUniformLocation(p, "uFogColor");
  d.uFog = glGetUniformLocation(p, "uFog");
  glUseProgram(p);
  glUniform1i(glGetUniformLocation(p, "uTex0"), 0);
  glUniform1i(glGetUniformLocation(p, "uTex1"), 1);
  glUniform1i(glGetUniformLocation(p, "uTex2"), 2);
  glUseProgram(d.flat);
  glUniform1i(glGetUniformLocation(d.flat, "uTex"), 0);
  d.u2dScreen = glGetUniformLocation(d.flat, "uScreen");
  glUseProgram(0);

  glGenBuffers(1, &d.instanceVbo);
  glBindBuffer(GL_ARRAY_BUFFER, d.instanceVbo);
  d.instanceCapacity = 1024;
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.instanceCapacity * sizeof(Instance)), nullptr,
               GL_STREAM_DRAW);
  d.instances.reserve(d.instanceCapacity);

  glGenVertexArrays(1, &d.vao2d);
  glGenBuffers(1, &d.vbo2d);
  glGenBuffers(1, &d.ibo2d);
  glBindVertexArray(d.vao2d);
  glBindBuffer(GL_ARRAY_BUFFER, d.vbo2d);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.ibo2d);
  const GLsizei st = sizeof(Vertex2D);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, st, reinterpret_cast<void*>(offsetof(Vertex2D, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, st, reinterpret_cast<void*>(offsetof(Vertex2D, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, st, reinterpret_cast<void*>(offsetof(Vertex2D, rgba)));
  glBindVertexArray(0);

  if (!d.CreateTargets(width, height)) {
    Log::Error("could not create the off-screen frame");
    return false;
  }
  samples_ = d.samples;
  return true;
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
  }
  for (unsigned h : Mesh::TakeReleasedGpuBuffers()) {
    GLuint id = h;
    glDeleteBuffers(1, &id);
  }
  for (unsigned h : Texture::TakeReleasedGpuHandles()) {
    GLuint id = h;
    glDeleteTextures(1, &id);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, d.drawFbo());
  glViewport(0, 0, d.width, d.height);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::DrawCamera(const Camera& cam, const RenderQueue& q) {
  Impl& d = *impl_;
  Rect r = cam.pixelRect();
  GLint vx = static_cast<GLint>(r.x), vy = static_cast<GLint>(r.y);
  GLsizei vw = static_cast<GLsizei>(r.width), vh = static_cast<GLsizei>(r.height);
  if (vw <= 0 || vh <= 0) return;
  glBindFramebuffer(GL_FRAMEBUFFER, d.drawFbo());
  glViewport(vx, vy, vw, vh);
  glEnable(GL_SCISSOR_TEST);
  glScissor(vx, vy, vw, vh);
  glDepthMask(GL_TRUE);
  if (cam.clearFlags == CameraClearFlags::SolidColor) {
    Color bg = cam.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (cam.clearFlags == CameraClearFlags::Depth) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  if (q.batches().empty()) return;

  // One upload of every instance for this camera; batches point into it.
  const auto& items = q.sortedItems();
  d.instances.resize(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    std::memcpy(d.instances[i].m, items[i].model.m, sizeof(float) * 16);
    d.instances[i].tint[0] = items[i].tint.r;
    d.instances[i].tint[1] = items[i].tint.g;
    d.instances[i].tint[2] = items[i].tint.b;
    d.instances[i].tint[3] = items[i].tint.a;
  }
  glBindBuffer(GL_ARRAY_BUFFER, d.instanceVbo);
  if (items.size() > d.instanceCapacity) {
    while (d.instanceCapacity < items.size()) d.instanceCapacity *= 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.instanceCapacity * sizeof(Instance)), nullptr,
                 GL_STREAM_DRAW);
  } else {
    // Orphan the old storage so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.instanceCapacity * sizeof(Instance)), nullptr,
                 GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(items.size() * sizeof(Instance)), d.instances.data());

  glUseProgram(d.scene);
  Matrix4x4 vp = cam.viewProjectionMatrix();
  glUniformMatrix4fv(d.uViewProj, 1, GL_FALSE, vp.m);
  Vector3 cp = cam.transform()->position();
  glUniform3f(d.uCamPos, cp.x, cp.y, cp.z);
  Light* sun = Light::main();
  Vector3 toLight = -(sun ? sun->direction() : Light::DefaultDirection());
  Color lc = sun ? sun->color * sun->intensity : Color(1.0f, 0.95f, 0.85f) * 0.8f;
  glUniform3f(d.uToLight, toLight.x, toLight.y, toLight.z);
  glUniform3f(d.uLightColor, lc.r, lc.g, lc.b);
  Color amb = RenderSettings::ambientLight;
  glUniform3f(d.uAmbient, amb.r, amb.g, amb.b);
  Color fc = RenderSettings::fogColor;
  glUniform3f(d.uFogColor, fc.r, fc.g, fc.b);
  float mode = !RenderSettings::fog                              ? 0.0f
               : RenderSettings::fogMode == FogMode::Linear      ? 1.0f
               : RenderSettings::fogMode == FogMode::Exponential ? 2.0f
                                                                 : 3.0f;
  glUniform4f(d.uFog, mode, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance,
              RenderSettings::fogDensity);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);  // clockwise seen from outside is the front in this left-handed world
  const Material* bound = nullptr;
  bool blending = false;
  for (const DrawBatch& b : q.batches()) {
    Mesh* mesh = const_cast<Mesh*>(b.mesh);
    if (mesh->triangles.empty()) continue;
    d.Upload(*mesh);
    const Material* mat = b.material;
    if (mat != bound) {
      bound = mat;
      bool tr = mat->transparent();
      if (tr != blending || !blending) {
        blending = tr;
        if (tr) {
          glEnable(GL_BLEND);
          glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
          glDepthMask(GL_FALSE);
        } else {
          glDisable(GL_BLEND);
          glDepthMask(GL_TRUE);
        }
      }
      if (mat->doubleSided || tr)
        glDisable(GL_CULL_FACE);
      else
        glEnable(GL_CULL_FACE);
      glUniform4f(d.uColor, mat->color.r, mat->color.g, mat->color.b, mat->color.a);
      glUniform3f(d.uEmission, mat->emission.r, mat->emission.g, mat->emission.b);
      glUniform1i(d.uLit, mat->lit() ? 1 : 0);
      for (int s = 0; s < Material::kShaderSlots; ++s) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(s));
        glBindTexture(GL_TEXTURE_2D, d.TextureHandle(mat->ShaderSlotTexture(s)));
        Vector2 sc = mat->ShaderSlotScale(s), of = mat->ShaderSlotOffset(s);
        glUniform4f(d.uST[s], sc.x, sc.y, of.x, of.y);
      }
      glActiveTexture(GL_TEXTURE0);
      glUniform1i(d.uHasMain, mat->ShaderSlotTexture(0) ? 1 : 0);
      glUniform1i(d.uBlend1, mat->ShaderSlotTexture(1) ? 1 : 0);
      glUniform1i(d.uBlend2, mat->ShaderSlotTexture(2) ? 1 : 0);
    }
    glBindVertexArray(mesh->gpuVao);
    glBindBuffer(GL_ARRAY_BUFFER, d.instanceVbo);
    const GLsizei st = sizeof(Instance);
    size_t base = static_cast<size_t>(b.first) * sizeof(Instance);
    for (GLuint a = 0; a < 4; ++a)
      glVertexAttribPointer(4 + a, 4, GL_FLOAT, GL_FALSE, st, reinterpret_cast<void*>(base + a * 16));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, st, reinterpret_cast<void*>(base + offsetof(Instance, tint)));
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(mesh->triangles.size()), GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.count));
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::Draw2DLayer() {
  Impl& d = *impl_;
  const auto& batches = Draw2D::batches();
  if (batches.empty()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, d.drawFbo());
  glViewport(0, 0, d.width, d.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(d.flat);
  glUniform2f(d.u2dScreen, static_cast<float>(d.width), static_cast<float>(d.height));
  glBindVertexArray(d.vao2d);
  glBindBuffer(GL_ARRAY_BUFFER, d.vbo2d);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(Draw2D::vertices().size() * sizeof(Vertex2D)),
               Draw2D::vertices().data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.ibo2d);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(Draw2D::indices().size() * sizeof(uint32_t)),
               Draw2D::indices().data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const Batch2D& b : batches) {
    if (!b.indexCount) continue;
    if (b.clip.width > 0.0f && b.clip.height > 0.0f) {
      glEnable(GL_SCISSOR_TEST);
      // Clip rectangles come with a top-left origin; GL counts rows from the bottom.
      GLint x = static_cast<GLint>(b.clip.x);
      GLint y = static_cast<GLint>(static_cast<float>(d.height) - (b.clip.y + b.clip.height));
      glScissor(x, y, static_cast<GLsizei>(b.clip.width + 0.5f), static_cast<GLsizei>(b.clip.height + 0.5f));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, d.TextureHandle(b.texture.get()));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<size_t>(b.firstIndex) * sizeof(uint32_t)));
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

void GlRenderer::PresentToWindow(int ww, int wh) {
  Impl& d = *impl_;
  if (d.msFbo) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.msFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, d.outFbo);
    glBlitFramebuffer(0, 0, d.width, d.height, 0, 0, d.width, d.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, d.outFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, d.width, d.height, 0, 0, ww, wh, GL_COLOR_BUFFER_BIT,
                    ww == d.width && wh == d.height ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GlRenderer::ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
  Impl& d = *impl_;
  if (!d.outFbo) return false;
  width = d.width;
  height = d.height;
  rgba.resize(static_cast<size_t>(width) * height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, d.outFbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL hands rows bottom first; pictures are stored top first.
  size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> tmp(row);
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = rgba.data() + static_cast<size_t>(y) * row;
    uint8_t* b = rgba.data() + static_cast<size_t>(height - 1 - y) * row;
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the frame is opaque
  return glGetError() == GL_NO_ERROR;
}

}  // namespace eng
