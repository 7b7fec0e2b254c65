#pragma once

#include <cstdint>

namespace engine {
class DrawList;
}

// A 64-bit digest of everything a draw list shows (commands, their arenas' vertices, indices and
// texts), so the window can tell a frame that looks exactly like the last one and skip it.
uint64_t hashDrawList(const engine::DrawList& list, uint64_t seed = 0);
