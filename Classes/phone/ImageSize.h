#pragma once

#include <string>

#include "engine/base/Types.h"

namespace engine {
class Node;
}

// The natural size of an image, measured on a sprite made only for that and never added
// anywhere; (0, 0) when the image cannot be loaded.
engine::Size imageSize(const std::string& file);

// The size of a node's bounding box in its parent's space; (0, 0) for no node.
engine::Size boundingSize(const engine::Node* node);
