#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <string>
#include <vector>

// A screenshot read back as RGBA rows, to tell screens apart.
struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  static Screenshot load(const std::string& path) {
    Screenshot shot;
    SDL_Surface* read = IMG_Load(path.c_str());
    if (!read) return shot;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(read);
    if (!rgba) return shot;
    shot.width = rgba->w;
    shot.height = rgba->h;
    for (int y = 0; y < rgba->h; ++y) {
      const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
      shot.rgba.insert(shot.rgba.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return shot;
  }

  bool valid() const { return width > 0 && height > 0; }
  // Blank: every pixel the same colour (nothing was drawn, or one flat fill).
  bool isBlank() const {
    for (size_t i = 4; i < rgba.size(); ++i)
      if (rgba[i] != rgba[i % 4]) return false;
    return true;
  }
  bool operator==(const Screenshot& other) const {
    return width == other.width && height == other.height && rgba == other.rgba;
  }
};
