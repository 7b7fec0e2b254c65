/*
 * Reads the whole file into memory, has the engine check those bytes as a PNG, and only then lets
 * SDL_image decode the same buffer into a surface.
 */
#include "ImageFile.h"

#include <SDL_image.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/resources/PngHeader.h"

SDL_Surface* loadImageFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open the file";
    return nullptr;
  }
  std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
  engine::PngHeader header;
  engine::ImageCheck check = engine::checkPngImage(bytes.data(), bytes.size(), header);
  if (check != engine::ImageCheck::OK) {
    error = engine::imageRefusal(check, header);
    return nullptr;
  }
  // The stream points into `bytes` without copying, so the vector must outlive the decode; the 1
  // makes SDL_image close the stream, on failure too.
  SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* surface = memory ? IMG_LoadTyped_RW(memory, 1, "PNG") : nullptr;
  if (!surface) error = SDL_GetError();
  return surface;
}
