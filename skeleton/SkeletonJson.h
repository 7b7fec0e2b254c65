#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "skeleton/SkeletonData.h"

namespace skeleton {

class Atlas;

// Reads a skeleton file of the 3.x JSON export format: bones, slots, skins (object or array
// form), region and mesh attachments, bone and slot timelines, events. Lengths and positions
// are multiplied by scale. With an atlas every attachment must find its region in it; without
// one (tools, tests) attachments keep no region and are posed but not drawn.
//
// Never fails outright: a malformed or inconsistent file logs one error naming sourceName and
// yields an empty SkeletonData. Features this runtime does not play (constraints, deform and
// draw-order timelines, bounding-box, path, point and clipping attachments) are skipped with
// an informational log line.
// The data keeps the atlas alive (attachments point at its regions).
std::shared_ptr<SkeletonData> readSkeletonJson(std::string_view json,
                                               std::shared_ptr<const Atlas> atlas, float scale,
                                               const std::string& sourceName);

}  // namespace skeleton
