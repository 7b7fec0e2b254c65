#include "UprightQuadSplit.h"

namespace {

bool samePoint(const SDL_FPoint& a, const SDL_FPoint& b) {
  return a.x == b.x && a.y == b.y;
}

// The triangles t = (t0, t1, t2) and u = (u0, u1, u2) as a quad: the two corners they share,
// in t's order, and the one of each that is not shared. False when they share no edge.
bool sharedEdge(const std::vector<SDL_Vertex>& v, const int* t, const int* u, int edge[2],
                int& tOther, int& uOther) {
  int shared = 0;
  bool uShared[3] = {false, false, false};
  tOther = -1;
  for (int i = 0; i < 3; ++i) {
    bool found = false;
    for (int j = 0; j < 3 && !found; ++j) {
      if (!uShared[j] && samePoint(v[t[i]].position, v[u[j]].position)) {
        uShared[j] = found = true;
      }
    }
    if (found && shared < 2) {
      edge[shared++] = t[i];
    } else {
      tOther = t[i];
    }
  }
  if (shared != 2 || tOther < 0) return false;
  uOther = -1;
  for (int j = 0; j < 3; ++j)
    if (!uShared[j]) uOther = u[j];
  return uOther >= 0;
}

// Whether p and q are opposite corners of an upright rectangle whose other corners are r and s.
bool uprightRectangle(const SDL_FPoint& p, const SDL_FPoint& q, const SDL_FPoint& r,
                      const SDL_FPoint& s) {
  if (p.x == q.x || p.y == q.y) return false;
  const SDL_FPoint a{p.x, q.y}, b{q.x, p.y};
  return (samePoint(r, a) && samePoint(s, b)) || (samePoint(r, b) && samePoint(s, a));
}

Uint8 mean(Uint8 a, Uint8 b) {
  return static_cast<Uint8>((a + b + 1) / 2);
}

SDL_Vertex midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
  SDL_Vertex m;
  m.position = SDL_FPoint{(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2};
  m.tex_coord =
      SDL_FPoint{(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2};
  m.color = SDL_Color{mean(a.color.r, b.color.r), mean(a.color.g, b.color.g),
                      mean(a.color.b, b.color.b), mean(a.color.a, b.color.a)};
  return m;
}

}  // namespace

void splitUprightQuads(std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                       std::vector<int>& out) {
  out.clear();
  const size_t triangles = indices.size() / 3;
  for (size_t t = 0; t < triangles; ++t) {
    const int* first = &indices[3 * t];
    int edge[2], firstOther = -1, secondOther = -1;
    if (t + 1 < triangles &&
        sharedEdge(vertices, first, first + 3, edge, firstOther, secondOther) &&
        uprightRectangle(vertices[edge[0]].position, vertices[edge[1]].position,
                         vertices[firstOther].position, vertices[secondOther].position)) {
      const int middle = static_cast<int>(vertices.size());
      vertices.push_back(midpoint(vertices[edge[0]], vertices[edge[1]]));
      // Round the quad: edge[0], the first triangle's own corner, edge[1], the second's.
      const int fan[4] = {edge[0], firstOther, edge[1], secondOther};
      for (int i = 0; i < 4; ++i)
        out.insert(out.end(), {middle, fan[i], fan[(i + 1) % 4]});
      ++t;
      continue;
    }
    out.insert(out.end(), first, first + 3);
  }
}
