/*
 * Measures nodes by bounding box; a failed image load arrives as null and gives zero.
 */
#include "phone/ImageSize.h"

#include "engine/nodes/Sprite.h"

engine::Size imageSize(const std::string& file) {
  return boundingSize(engine::Sprite::create(file));
}

engine::Size boundingSize(const engine::Node* node) {
  return node ? node->getBoundingBox().size : engine::Size();
}
