/*
 * Maps the design space that a game lays itself out in onto a frame measured in pixels. A change
 * of frame size or design resolution recalculates the two scales and the view port, and the
 * visible area and the point conversion are worked out from those results. While the policy is
 * UNKNOWN the two spaces coincide at scale 1. The context attributes stand apart: one set is
 * shared by the whole process, not held per view.
 */
#include "engine/scene/GLView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Singletons.h"

namespace engine {
namespace {

GLContextAttrs& contextAttrs() {
  static GLContextAttrs attrs;
  return attrs;
}

}  // namespace

GLView* GLView::create(const std::string& viewName) {
  return createWithFrameSize(viewName, Size(960, 640));
}

GLView* GLView::createWithRect(const std::string& viewName, const Rect& rect,
                               float frameZoomFactor) {
  GLView* view = createWithFrameSize(viewName, rect.size);
  if (view) view->_frameZoomFactor = frameZoomFactor;
  return view;
}

GLView* GLView::createWithFrameSize(const std::string& viewName, const Size& frameSize) {
  return createAutoreleased<GLView>(viewName, frameSize);
}

bool GLView::init(const std::string& viewName, const Size& frameSize) {
  _viewName = viewName;
  setFrameSize(frameSize.width, frameSize.height);
  return true;
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) {
  // Back to the defaults with the other singletons, so every test starts from them.
  static bool resetRegistered = false;
  // The flag keeps repeated calls from registering a second reset. The reset clears it, so the
  // next call registers again.
  if (!resetRegistered) {
    resetRegistered = true;
    registerSingletonReset([] {
      contextAttrs() = GLContextAttrs();
      resetRegistered = false;
    });
  }
  contextAttrs() = attrs;
}

GLContextAttrs GLView::getGLContextAttrs() {
  return contextAttrs();
}

void GLView::setFrameSize(float width, float height) {
  _frameSize = Size(width, height);
  // Until a design resolution is set, the design space is the frame.
  if (_resolutionPolicy == ResolutionPolicy::UNKNOWN) {
    _designResolutionSize = _frameSize;
    _viewPortRect = Rect(0, 0, width, height);
    _scaleX = _scaleY = 1;
  } else {
    updateDesignResolution();
  }
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  // The scales divide by the design size, so a size of zero or less is ignored and the former size
  // and policy stay.
  if (width <= 0 || height <= 0) return;
  _designResolutionSize = Size(width, height);
  _resolutionPolicy = policy;
  updateDesignResolution();
}

void GLView::updateDesignResolution() {
  // An empty frame would give scales of zero, which later conversions divide by. The old values
  // stay until a usable frame size arrives.
  if (_frameSize.width <= 0 || _frameSize.height <= 0) return;
  _scaleX = _frameSize.width / _designResolutionSize.width;
  _scaleY = _frameSize.height / _designResolutionSize.height;
  switch (_resolutionPolicy) {
    case ResolutionPolicy::NO_BORDER:
      // A 480 by 480 design in a 960 by 640 frame has scales 2 and 1.33. Taking 2 makes the view
      // port 960 high, so it starts at y = -160.
      _scaleX = _scaleY = std::max(_scaleX, _scaleY);
      break;
    case ResolutionPolicy::SHOW_ALL:
      _scaleX = _scaleY = std::min(_scaleX, _scaleY);
      break;
    case ResolutionPolicy::FIXED_HEIGHT:
      _scaleX = _scaleY;
      // Replaces the width the caller gave. Rounding up keeps the frame covered: 468.75 becomes
      // 469, and the view port then overhangs the frame slightly.
      _designResolutionSize.width = std::ceil(_frameSize.width / _scaleX);
      break;
    case ResolutionPolicy::FIXED_WIDTH:
      _scaleY = _scaleX;
      _designResolutionSize.height = std::ceil(_frameSize.height / _scaleY);
      break;
    case ResolutionPolicy::EXACT_FIT:
    case ResolutionPolicy::UNKNOWN:
      break;
  }
  float viewWidth = _designResolutionSize.width * _scaleX;
  float viewHeight = _designResolutionSize.height * _scaleY;
  _viewPortRect = Rect((_frameSize.width - viewWidth) / 2, (_frameSize.height - viewHeight) / 2,
                       viewWidth, viewHeight);
}

Size GLView::getVisibleSize() const {
  if (_resolutionPolicy == ResolutionPolicy::NO_BORDER)
    return Size(_frameSize.width / _scaleX, _frameSize.height / _scaleY);
  return _designResolutionSize;
}

Vec2 GLView::getVisibleOrigin() const {
  // In the 480 by 480 example the frame shows 320 units of height, so the visible part starts at
  // (480 - 320) / 2 = 80.
  if (_resolutionPolicy == ResolutionPolicy::NO_BORDER) {
    Size visible = getVisibleSize();
    return Vec2((_designResolutionSize.width - visible.width) / 2,
                (_designResolutionSize.height - visible.height) / 2);
  }
  return Vec2::ZERO;
}

Vec2 GLView::convertFramePointToDesign(const Vec2& framePoint) const {
  // y is flipped before the view port's offset is taken off, because that offset counts from the
  // bottom.
  return Vec2((framePoint.x - _viewPortRect.origin.x) / _scaleX,
              (_frameSize.height - framePoint.y - _viewPortRect.origin.y) / _scaleY);
}

}  // namespace engine
