// In the browser GL is WebGL 2, that is OpenGL ES 3.0, with no loader: the engine's GL code
// is written against the ES 3.0 subset and uses these declarations as they are. The few
// loader queries answer for WebGL 2; desktop-only calls behind them are never reached.
#pragma once
#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() { return false; }
inline int epoxy_gl_version() { return 30; }
inline bool epoxy_has_gl_extension(const char*) { return false; }

// Timer queries are desktop GL (and an extension WebGL 2 exposes only to some pages).
#ifndef GL_TIME_ELAPSED
#define GL_TIME_ELAPSED 0x88BF
#endif
inline void glGetQueryObjectiv(GLuint, GLenum, GLint* v) { *v = 0; }
inline void glGetQueryObjectui64v(GLuint, GLenum, GLuint64* v) { *v = 0; }

// The first frame drawn by the CPU and base instances are desktop GL's only (the renderer asks
// for them by version): their names are here for the compiler.
#ifndef GL_BGRA
#define GL_BGRA 0x80E1
#endif
#ifndef GL_UNSIGNED_INT_8_8_8_8_REV
#define GL_UNSIGNED_INT_8_8_8_8_REV 0x8367
#endif
inline void glDrawElementsInstancedBaseInstance(GLenum, GLsizei, GLenum, const void*, GLsizei, GLuint) {}
