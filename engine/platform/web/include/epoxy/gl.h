// In the browser GL is WebGL 2, that is OpenGL ES 3.0, with no loader: the engine's GL code
// is written against the ES 3.0 subset and uses these declarations as they are.
#pragma once
#include <GLES3/gl3.h>
