#pragma once

#include <string>

#include "engine/base/Types.h"
#include "engine/renderer/DrawList.h"

namespace engine {
class Node;
}

// On a phone the video player, the web view and the camera preview are the platform's own views
// laid over the game's surface. The desktop draws a panel for each in their place: the video
// with its file and time (our intro files carry only a duration), the web view with its address,
// the camera as a labelled rectangle.
struct PlatformViewsState {
  bool cameraShowing = false;
  engine::Rect visibleRect;  // design space: where the camera panel goes, and full-screen videos
  std::string font;          // TTF for the labels
};

// Appends the panels of every visible video player and web view on stage under `scene`, then
// the camera's, to `out`, in world space.
void appendPlatformViews(const engine::Node* scene, const PlatformViewsState& state,
                         engine::DrawList& out);
