// Ray for ray casts: the one engine::Ray, which cameras also make from screen points. It is
// defined once, in engine/render/ray.h; this header lets physics code name it where it lives
// for physics, so the two can never drift into two definitions.
#pragma once

#include "engine/render/ray.h"
