/*
 * Holds GLSL source for two scene fragment shaders that share one vertex shader, and for a
 * separate 2-D pair. The scene vertex stage places each instance, lights it and hands colour and a
 * fog value to the fragment stage, which finishes the fog. What vFog carries depends on FOG_MODE,
 * so both stages of a program must be built with the same mode. uFog packs both kinds of fog: x
 * and y for linear, w for the exponential ones.
 */
#include "engine/render/GlShaders.h"

namespace eng::GlShaders {

// Locations 4 to 7 are the columns of the instance's model matrix, and 8 is its tint. With uLit at
// 0 the light is plain white, so colours pass unshaded. A matrix that flattens the normal to zero
// falls back to straight up instead of dividing by zero. For linear fog from 10 to 110, uFog.x is
// -0.01 and uFog.y is 1.1: distance 60 gives 0.5, half surface and half fog.
const char* const kSceneVs = R"(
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
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uLit;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uFog;
out vec4 vColor;
out float vFog;
#ifdef TEXTURED
out vec2 vUV;
#endif
void main() {
  mat4 m = mat4(iM0, iM1, iM2, iM3);
  vec4 wp = m * vec4(aPos, 1.0);
  // The cofactor matrix is the inverse transpose up to the determinant: three cross products
  // instead of an inverse per vertex, with the determinant's sign keeping mirrored parts right.
  vec3 c0 = m[0].xyz, c1 = m[1].xyz, c2 = m[2].xyz;
  vec3 c12 = cross(c1, c2);
  vec3 n = c12 * aNormal.x + cross(c2, c0) * aNormal.y + cross(c0, c1) * aNormal.z;
  n *= dot(c0, c12) < 0.0 ? -1.0 : 1.0;
  float len2 = dot(n, n);
  n = len2 > 0.0 ? n * inversesqrt(len2) : vec3(0.0, 1.0, 0.0);
  // The side the camera sees is the lit side, as for a back face of a double-sided part.
  if (dot(n, uCamPos - wp.xyz) < 0.0) n = -n;
  float d = max(dot(n, uToLight), 0.0);
  // Sky-tinted ambient from above, a little darker from below, keeps shapes readable.
  vec3 light = mix(vec3(1.0), uAmbient * (0.8 + 0.2 * n.y) + uLightColor * d, uLit);
  vec4 c = aColor * iTint * uColor;
#ifdef TEXTURED
  vColor = vec4(c.rgb * light, c.a);
  vUV = aUV;
#else
  vColor = vec4(c.rgb * light + uEmission, c.a);
#endif
  float dist = length(wp.xyz - uCamPos);
#if FOG_MODE == 0
  // Linear fog is affine in the distance, so the factor itself interpolates exactly; only
  // its clamp is left to each pixel.
  vFog = dist * uFog.x + uFog.y;
#else
  vFog = dist;
#endif
  gl_Position = uViewProj * wp;
}
)";

// Fog as the share of the surface that still shows. Each program is built for one fog mode
// (FOG_MODE 0 linear, also "off" as 0 * d + 1; 1 exponential; 2 squared exponential), so a
// pixel never pays for the modes not in use.
#define ZAN_FOG_GLSL                                                      \
  "uniform vec3 uFogColor;\n"                                             \
  "uniform vec4 uFog;  // linear scale, linear offset, unused, density\n" \
  "float Fog(float v) {\n"                                                \
  "#if FOG_MODE == 0\n"                                                   \
  "  return clamp(v, 0.0, 1.0);\n"                                        \
  "#elif FOG_MODE == 1\n"                                                 \
  "  return clamp(exp(-uFog.w * v), 0.0, 1.0);\n"                         \
  "#else\n"                                                               \
  "  return clamp(exp(-(uFog.w * v) * (uFog.w * v)), 0.0, 1.0);\n"        \
  "#endif\n"                                                              \
  "}\n"

// Fog replaces only the colour. Alpha passes through, so a see-through surface stays equally
// see-through at a distance.
const char* const kColorFs =
    "in vec4 vColor;\n"
    "in float vFog;\n"
    "out vec4 fragColor;\n" ZAN_FOG_GLSL
    "void main() { fragColor = vec4(mix(uFogColor, vColor.rgb, Fog(vFog)), vColor.a); }\n";

// Needs the vertex stage built with TEXTURED, which supplies vUV and leaves emission out. Emission
// is added here, after the texture multiply, so a dark texel cannot dim it. Each uST scales by xy,
// then shifts by zw: 0.5 with scale 2 and offset 0.25 samples at 1.25. Blend layers cover by their
// own alpha and leave the base alpha alone.
const char* const kTexturedFs =
    "in vec4 vColor;\n"
    "in float vFog;\n"
    "in vec2 vUV;\n"
    "out vec4 fragColor;\n"
    "uniform vec3 uEmission;\n"
    "uniform sampler2D uTex0;\n"
    "uniform sampler2D uTex1;\n"
    "uniform sampler2D uTex2;\n"
    "uniform vec4 uST0;\n"
    "uniform vec4 uST1;\n"
    "uniform vec4 uST2;\n"
    "uniform int uHasMain;\n"
    "uniform int uBlend1;\n"
    "uniform int uBlend2;\n" ZAN_FOG_GLSL
    "void main() {\n"
    "  vec4 base = uHasMain == 1 ? texture(uTex0, vUV * uST0.xy + uST0.zw) : vec4(1.0);\n"
    "  if (uBlend1 == 1) {\n"
    "    vec4 b = texture(uTex1, vUV * uST1.xy + uST1.zw);\n"
    "    base.rgb = mix(base.rgb, b.rgb, b.a);\n"
    "  }\n"
    "  if (uBlend2 == 1) {\n"
    "    vec4 b = texture(uTex2, vUV * uST2.xy + uST2.zw);\n"
    "    base.rgb = mix(base.rgb, b.rgb, b.a);\n"
    "  }\n"
    "  vec4 c = base * vColor;\n"
    "  c.rgb += uEmission;\n"
    "  fragColor = vec4(mix(uFogColor, c.rgb, Fog(vFog)), c.a);\n"
    "}\n";

#undef ZAN_FOG_GLSL

// Positions are in uScreen's units with y downwards, hence the flipped y: on an 800 by 600 screen,
// (0, 0) maps to (-1, 1) and (800, 600) to (1, -1). A colour 0xFF8000C0 arrives as C0, 00, 80, FF,
// and the swizzle restores red FF, green 80, blue 00, alpha C0.
const char* const k2dVs = R"(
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

// An opaque white texel leaves the vertex colour unchanged. Colour is not multiplied by alpha
// here; that is left to blending.
const char* const k2dFs = R"(
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTex;
void main() { fragColor = texture(uTex, vUV) * vColor; }
)";

}  // namespace eng::GlShaders
