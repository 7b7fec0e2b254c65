/*
 * Judges opacity from the colour key, palette or alpha mask where these settle it, and reads the
 * pixels only of four-byte formats that have an alpha mask.
 */
#include "ImageOpacity.h"

bool isOpaque(SDL_Surface* image) {
  if (!image || SDL_HasColorKey(image)) return false;
  const SDL_PixelFormat* format = image->format;
  if (const SDL_Palette* palette = format->palette) {
    for (int i = 0; i < palette->ncolors; ++i)
      if (palette->colors[i].a != SDL_ALPHA_OPAQUE) return false;
    return true;
  }
  if (format->Amask == 0) return true;
  if (format->BytesPerPixel != 4 || SDL_LockSurface(image) != 0) return false;
  bool opaque = true;
  for (int y = 0; opaque && y < image->h; ++y) {
    // Rows are `pitch` bytes apart, which can exceed w * 4, so each row's address is computed in
    // bytes.
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image->pixels) +
                                                        y * image->pitch);
    for (int x = 0; x < image->w; ++x) {
      if ((row[x] & format->Amask) != format->Amask) {
        opaque = false;
        break;
      }
    }
  }
  SDL_UnlockSurface(image);
  return opaque;
}
