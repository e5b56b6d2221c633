#pragma once
// The renderer's few shader programs, as GLSL bodies (ShaderSource adds the header):
//  - colour: every untextured material. Lighting, material colour, tint and emission are
//    worked out per vertex (the models are flat-shaded, so a triangle's three corners light
//    alike and the result matches per-pixel lighting); a pixel only mixes in the fog.
//  - textured: the same with the main texture and the two blend textures laid over it.
//  - 2-D: the GUI layer's textured, vertex-coloured triangles.
namespace eng::GlShaders {

extern const char* const kSceneVs;  // compiled with TEXTURED defined for the textured program
extern const char* const kColorFs;
extern const char* const kTexturedFs;
extern const char* const k2dVs;
extern const char* const k2dFs;

}  // namespace eng::GlShaders
