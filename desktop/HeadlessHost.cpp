#include "HeadlessHost.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>

#include "HostSession.h"

namespace {

// SDL's image and font libraries, and an offscreen surface with a software renderer on it.
class Offscreen {
 public:
  Offscreen(int width, int height) {
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (_surface) _renderer = SDL_CreateSoftwareRenderer(_surface);
  }
  ~Offscreen() {
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
    TTF_Quit();
    IMG_Quit();
  }
  SDL_Renderer* renderer() const { return _renderer; }

 private:
  SDL_Surface* _surface = nullptr;
  SDL_Renderer* _renderer = nullptr;
};

}  // namespace

long HeadlessHost::frameForTime(double seconds) {
  // A small tolerance keeps "at 0.5" at frame 30 although 30 steps of 1/60 sum to 0.5 only
  // approximately.
  return static_cast<long>(std::ceil(seconds / kStep - 1e-6));
}

HeadlessHost::Result HeadlessHost::run(const HostOptions& options,
                                       const std::vector<ScriptEvent>& script) {
  Result result;
  int width = options.frameWidth > 0 ? options.frameWidth : kDefaultWidth;
  int height = options.frameHeight > 0 ? options.frameHeight : kDefaultHeight;
  Offscreen offscreen(width, height);
  if (!offscreen.renderer()) {
    result.error = std::string("cannot create the offscreen renderer: ") + SDL_GetError();
    return result;
  }

  long lastFrame = frameForTime(options.seconds);
  if (!script.empty()) lastFrame = frameForTime(script.back().time + 1.0);
  {
    HostSession session(options, engine::Size(width, height), false);
    session.attachRenderer(offscreen.renderer());
    if (!session.launch()) {
      result.error = "the application did not launch";
      return result;
    }
    size_t next = 0;
    bool quit = false;
    for (long frame = 0; !quit && frame <= lastFrame && !session.isFinished(); ++frame) {
      for (; next < script.size() && frameForTime(script[next].time) <= frame; ++next) {
        const ScriptEvent& event = script[next];
        engine::Vec2 point(event.x, event.y);
        switch (event.kind) {
          case ScriptEvent::Kind::Down:
            session.touchDown(point);
            break;
          case ScriptEvent::Kind::Move:
            session.touchMove(point);
            break;
          case ScriptEvent::Kind::Up:
            session.touchUp(point);
            break;
          case ScriptEvent::Kind::Tap:
            session.touchDown(point);
            session.touchUp(point);
            break;
          case ScriptEvent::Kind::Background:
            session.enterBackground();
            break;
          case ScriptEvent::Kind::Foreground:
            session.enterForeground();
            break;
          case ScriptEvent::Kind::Screenshot:
            if (!session.screenshot(event.path)) {
              result.error = "line " + std::to_string(event.line) + ": cannot write " + event.path;
              return result;
            }
            result.screenshots.push_back(event.path);
            break;
          case ScriptEvent::Kind::Quit:
            quit = true;
            break;
        }
      }
      if (quit) break;
      session.frame(static_cast<float>(kStep));
      ++result.frames;
    }
  }
  result.ok = true;
  return result;
}
