// The one place that includes the OpenGL ES 3.0 API. Only GLES 3.0 calls are used (no
// extensions, no texture swizzles, no client-side arrays) so the same code runs on WebGL 2.
#pragma once

#include <GLES3/gl3.h>
