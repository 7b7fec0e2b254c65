#pragma once

#include <SDL.h>

// Whether every pixel of `image` is fully opaque, so that it can be drawn without blending: a
// software rasteriser pays for blending with a read of every pixel underneath. Unknown layouts
// count as not opaque.
bool isOpaque(SDL_Surface* image);
