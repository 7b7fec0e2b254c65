#pragma once

#include <SDL.h>

#include <vector>

// SDL's software renderer takes two consecutive triangles whose corners make an upright
// rectangle for a blit of the texture's rectangle. A blit cannot turn an image, so a quad at an
// exact quarter turn comes out transposed. Each such pair is split at the middle of its shared
// edge into four triangles around that point: they cover the same pixels with the same texture
// mapping, and no two of them make a rectangle. `indices` (three per triangle, each naming one of
// `vertices`) is rewritten into `out`; the middle points are appended to `vertices`.
void splitUprightQuads(std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                       std::vector<int>& out);
