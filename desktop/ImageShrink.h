#pragma once

#include <SDL.h>

// Images are kept at the size the window shows them: a frame shown in a window half its size
// would otherwise keep four times the pixels it shows.
//
// Returns `image` shrunk by `scale` (at least one pixel a side), freeing the original, or
// `image` itself when `scale` is near 1 or the copy cannot be made. Large reductions are done in
// halving steps, so every source pixel counts.
SDL_Surface* shrinkImage(SDL_Surface* image, float scale);

// The fraction of the frame's pixels that `renderer` puts on screen: below 1 when it draws a
// larger logical size into a smaller window, otherwise 1.
float shownPixelScale(SDL_Renderer* renderer);
