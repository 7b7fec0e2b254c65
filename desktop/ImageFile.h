#pragma once

#include <SDL.h>

#include <string>

// Decodes a PNG file (an asset, or a shelf image from the network) into a surface. Its header is
// held against the engine's image bounds first, so a small file that declares a huge size is
// refused before anything is allocated for it; the bytes checked are the bytes decoded. Null,
// with `error` saying why, for a file that cannot be read, is no PNG, is too large or does not
// decode.
SDL_Surface* loadImageFile(const std::string& path, std::string& error);
