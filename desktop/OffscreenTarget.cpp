/*
 * Makes an offscreen surface with a software renderer on it.
 */
#include "OffscreenTarget.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

OffscreenTarget::OffscreenTarget(int width, int height) {
  IMG_Init(IMG_INIT_PNG);
  TTF_Init();
  _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (_surface) _renderer = SDL_CreateSoftwareRenderer(_surface);
}

OffscreenTarget::~OffscreenTarget() {
  // The renderer draws into the surface, so it must go before the surface is freed.
  if (_renderer) SDL_DestroyRenderer(_renderer);
  if (_surface) SDL_FreeSurface(_surface);
  TTF_Quit();
  IMG_Quit();
}
