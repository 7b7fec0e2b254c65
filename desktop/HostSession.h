#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "HostOptions.h"
#include "engine/base/Types.h"
#include "engine/scene/GLView.h"

class SdlRenderer;

// One run of the app inside the host, shared by the window and the headless mode: sets the
// engine up (resource root, writable folder, platform settings, the Java part's stand-ins, the
// audio sink), launches the application object, draws every frame through an SdlRenderer, and
// takes touches and lifecycle events between frames. Destroying it resets the engine.
class HostSession {
 public:
  // `frame`: the frame size in pixels. `audio`: whether to install the mixer sink (SDL's audio
  // subsystem must then be initialised).
  HostSession(const HostOptions& options, const engine::Size& frame, bool audio);
  ~HostSession();
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  // Makes the drawing surface with the attributes the app asks for: the window makes its GL
  // context (and attaches its renderer) here. False when it cannot.
  using SurfaceMaker = std::function<bool(const engine::GLContextAttrs&)>;

  // Launches the app as the phone does: its attribute hook, then `makeSurface` and the view of
  // the frame, then its launch hook. False when the surface or the launch hook fails.
  bool launch(const SurfaceMaker& makeSurface = nullptr);
  // Draws into `renderer` (not owned; it must outlive the session or be detached): every frame,
  // or (headless) only the frames a screenshot is taken of. Before the launch it waits for the
  // view.
  void attachRenderer(SDL_Renderer* renderer, bool drawEveryFrame = true);

  // One frame of `dt` seconds.
  void frame(float dt);
  long framesRun() const { return _frames; }
  // The frames the renderer painted and presented (unchanged ones are skipped).
  uint64_t presentedFrames() const;
  // The mouse (touch id 0), at frame pixels with the origin at the top left.
  void touchDown(const engine::Vec2& framePoint);
  void touchMove(const engine::Vec2& framePoint);
  void touchUp(const engine::Vec2& framePoint);
  bool isTouchDown() const { return _touchDown; }
  // Minimised and restored. Repeated calls are ignored.
  void enterBackground();
  void enterForeground();
  bool isInBackground() const { return _background; }

  // The window lost its pixels (exposed, resized): the next frame is drawn even when unchanged.
  void redrawNextFrame();
  // Writes the last frame as PNG.
  bool screenshot(const std::string& path);
  // The app ended its view.
  bool isFinished() const;
  double animationInterval() const;

  const std::string& writablePath() const { return _writablePath; }
  // What the run could not save, for its exit code: settings the store could not write (after
  // one more try) and Firebase calls that missed the log. Empty when everything is saved.
  std::string saveFailures();

 private:
  // Draws through the attached SDL renderer once the view exists.
  void connectRenderer();

  engine::Size _frame;
  std::string _writablePath;
  SDL_Renderer* _sdlRenderer = nullptr;
  bool _drawEveryFrame = true;
  std::unique_ptr<SdlRenderer> _renderer;
  bool _touchDown = false;
  bool _background = false;
  long _frames = 0;
};

// The built assets folder, as the build configured it.
std::string defaultResourceRoot();
// A TTF for system font names and the host's own labels.
std::string defaultFontPath();
