/*
 * Searches the last frame's draw list for an image by the end of its path and gives its position,
 * or nothing if it was not drawn.
 */
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "engine/renderer/DrawList.h"
#include "engine/scene/Director.h"

// The centre, in frame pixels, of the last frame's image whose path ends with `suffix`.
inline std::optional<engine::Vec2> findImage(const std::string& suffix) {
  for (const engine::DrawCommand& command :
       engine::Director::getInstance()->getDrawList().commands()) {
    auto* quad = std::get_if<engine::QuadCommand>(&command);
    if (!quad) continue;
    const std::string& path = quad->texture.str();
    // The length goes first: the subtraction below is unsigned and would wrap for a path shorter
    // than the suffix.
    if (path.size() < suffix.size() ||
        path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    engine::Vec2 centre =
        quad->transform.apply(engine::Vec2(quad->size.width / 2, quad->size.height / 2));
    return engine::Director::getInstance()->convertToUI(centre);
  }
  return std::nullopt;
}
