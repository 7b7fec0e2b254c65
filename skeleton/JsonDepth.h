#pragma once

#include <cstddef>
#include <string_view>

namespace skeleton {

// True when the text is well-formed JSON nested no deeper than maxDepth. Checked with a
// non-recursive parse, so deep input cannot exhaust the stack.
bool jsonDepthWithin(std::string_view json, int maxDepth);

}  // namespace skeleton
