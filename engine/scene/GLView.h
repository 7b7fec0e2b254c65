#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

// How the design resolution is fitted into the frame.
enum class ResolutionPolicy {
  EXACT_FIT,     // stretch both ways: everything visible, proportions change
  NO_BORDER,     // one scale, the frame is filled, the overflowing side is cropped
  SHOW_ALL,      // one scale, everything visible, bars on one side
  FIXED_HEIGHT,  // the height fits, the design width follows the frame's proportions
  FIXED_WIDTH,   // the width fits, the design height follows the frame's proportions
  UNKNOWN,
};

// The drawing-surface attributes the app asks for (bits per channel).
struct GLContextAttrs {
  int redBits = 8;
  int greenBits = 8;
  int blueBits = 8;
  int alphaBits = 8;
  int depthBits = 24;
  int stencilBits = 8;
  int multisamplingCount = 0;
};

// The view: the frame (the device's surface, in pixels) and the design resolution that the game
// lays itself out in. Headless it is only numbers; the desktop host gives it a window.
class GLView : public Ref {
 public:
  GLView() = default;
  static GLView* create(const std::string& viewName);
  static GLView* createWithRect(const std::string& viewName, const Rect& rect,
                                float frameZoomFactor = 1.0f);
  // Headless: a view of the given frame size.
  static GLView* createWithFrameSize(const std::string& viewName, const Size& frameSize);

  bool init(const std::string& viewName, const Size& frameSize);

  static void setGLContextAttrs(const GLContextAttrs& attrs);
  static GLContextAttrs getGLContextAttrs();

  const std::string& getViewName() const { return _viewName; }
  void setViewName(const std::string& name) { _viewName = name; }

  virtual void setFrameSize(float width, float height);
  const Size& getFrameSize() const { return _frameSize; }
  float getFrameZoomFactor() const { return _frameZoomFactor; }

  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  const Size& getDesignResolutionSize() const { return _designResolutionSize; }
  ResolutionPolicy getResolutionPolicy() const { return _resolutionPolicy; }

  // The part of the design space that the frame shows, and its lower-left corner.
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;
  Rect getVisibleRect() const { return Rect(getVisibleOrigin(), getVisibleSize()); }
  float getScaleX() const { return _scaleX; }
  float getScaleY() const { return _scaleY; }
  // The design rectangle in frame pixels.
  const Rect& getViewPortRect() const { return _viewPortRect; }

  // A frame point (pixels, origin at the top left, y down) into design space.
  Vec2 convertFramePointToDesign(const Vec2& framePoint) const;

  virtual bool isOpenGLReady() const { return true; }
  virtual void end() { _ended = true; }
  bool isEnded() const { return _ended; }

 protected:
  void updateDesignResolution();

  std::string _viewName;
  Size _frameSize;
  float _frameZoomFactor = 1.0f;
  Size _designResolutionSize;
  ResolutionPolicy _resolutionPolicy = ResolutionPolicy::UNKNOWN;
  float _scaleX = 1, _scaleY = 1;
  Rect _viewPortRect;
  bool _ended = false;
};

}  // namespace engine
