#pragma once

namespace engine {

class DrawList;

// Turns a frame's draw list into output. The director builds the list and calls render once per
// frame only while a renderer is attached (the headless host attaches none).
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void render(const DrawList& list) = 0;
};

}  // namespace engine
