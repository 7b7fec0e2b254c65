#pragma once

#include <SDL.h>

// Where headless frames are drawn: an RGBA surface with SDL's software renderer on it, plus the
// image and font libraries for the target's lifetime. Needs no display.
class OffscreenTarget {
 public:
  OffscreenTarget(int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  // Null when the surface or the renderer could not be made.
  SDL_Renderer* renderer() const { return _renderer; }
  const SDL_Surface* surface() const { return _surface; }

 private:
  SDL_Surface* _surface = nullptr;
  SDL_Renderer* _renderer = nullptr;
};
