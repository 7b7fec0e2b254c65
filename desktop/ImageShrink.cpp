#include "ImageShrink.h"

#include <algorithm>
#include <cmath>

namespace {

// Above this a smaller copy saves too little to be worth the softer image.
constexpr float kKeepWholeAbove = 0.9f;

// A copy of `image` (ARGB8888, as SDL's linear stretch needs) at `width` x `height`.
SDL_Surface* stretched(SDL_Surface* image, int width, int height) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, image->format->format);
  if (!target) return nullptr;
  if (SDL_SoftStretchLinear(image, nullptr, target, nullptr) != 0) {
    SDL_FreeSurface(target);
    return nullptr;
  }
  return target;
}

}  // namespace

SDL_Surface* shrinkImage(SDL_Surface* image, float scale) {
  if (!image || !(scale > 0) || scale >= kKeepWholeAbove) return image;
  const int width = std::max(1, static_cast<int>(std::lround(image->w * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(image->h * scale)));
  SDL_Surface* current = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!current) return image;
  // A linear stretch reads four pixels per output pixel; halving first keeps every one counted.
  while (current && current->w / 2 >= width && current->h / 2 >= height) {
    SDL_Surface* half = stretched(current, current->w / 2, current->h / 2);
    SDL_FreeSurface(current);
    current = half;
  }
  if (current && (current->w != width || current->h != height)) {
    SDL_Surface* exact = stretched(current, width, height);
    SDL_FreeSurface(current);
    current = exact;
  }
  if (!current) return image;
  SDL_FreeSurface(image);
  return current;
}

float shownPixelScale(SDL_Renderer* renderer) {
  int logicalWidth = 0, logicalHeight = 0, outputWidth = 0, outputHeight = 0;
  SDL_RenderGetLogicalSize(renderer, &logicalWidth, &logicalHeight);
  if (logicalWidth <= 0 || logicalHeight <= 0) return 1;
  if (SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight) != 0) return 1;
  float scale = std::min(static_cast<float>(outputWidth) / logicalWidth,
                         static_cast<float>(outputHeight) / logicalHeight);
  return scale > 0 ? std::min(scale, 1.0f) : 1.0f;
}
