#include "WindowHost.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FramePacer.h"
#include "HostSession.h"
#include "ScriptPlayer.h"
#include "app/ServerSettings.h"
#include "engine/base/Log.h"

namespace {

constexpr double kMaxFrameDelta = 0.25;

// SDL with its image and font libraries for the lifetime of the window mode.
struct SdlLibraries {
  bool ok = false;
  bool audio = false;
  explicit SdlLibraries(bool wantAudio) {
    ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    audio = ok && wantAudio && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
  }
  ~SdlLibraries() {
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
  }
};

engine::Size usableScreen() {
  SDL_Rect bounds{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0)
    return engine::Size(1280, 800);
  return engine::Size(bounds.w, bounds.h);
}

// Measured under Xvfb with Mesa's software GL (llvmpipe; bench/README.md): up to about a
// megapixel SDL's software renderer, presenting through SDL's own X11 framebuffer, paints the
// pages with half the CPU and memory of GL; a larger window needs more than one core to fill
// 60 frames a second, which only GL's rasteriser threads give. The user's SDL_RENDER_DRIVER and
// SDL_FRAMEBUFFER_ACCELERATION stand.
constexpr float kSoftwareRendererMaxPixels = 1e6f;
// llvmpipe spreads every frame over all cores unless told otherwise: a thread per quarter
// megapixel keeps a large window at 60 frames a second (a 1080 x 1920 window needs about eight
// on a busy machine), and below a megapixel one thread costs the least, since the threads'
// hand-offs cost more than they save. The user's own LP_NUM_THREADS stands; GPU drivers ignore
// it. It must be set before the GL context is made.
constexpr float kPixelsPerRasterizerThread = 262144;

int rasterizerThreads(const engine::Size& window) {
  const float pixels = window.width * window.height;
  if (pixels <= kSoftwareRendererMaxPixels) return 1;
  const int wanted = static_cast<int>(std::ceil(pixels / kPixelsPerRasterizerThread));
  return std::clamp(wanted, 1, std::max(1, SDL_GetCPUCount()));
}

engine::Vec2 mousePoint(int x, int y) {
  return engine::Vec2(static_cast<float>(x), static_cast<float>(y));
}

}  // namespace

SDL_Renderer* WindowHost::createRenderer(SDL_Window* window, const engine::Size& size,
                                         const engine::GLContextAttrs& attributes) {
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes.redBits);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes.greenBits);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes.blueBits);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.alphaBits);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.depthBits);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attributes.stencilBits);
  const bool chosenByUser = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  const bool software = !chosenByUser && size.width * size.height <= kSoftwareRendererMaxPixels;
  setenv("LP_NUM_THREADS", std::to_string(rasterizerThreads(size)).c_str(), 0);
  if (software) {
    // Not through a GL texture, which would cost what the software renderer saves.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE))
      return renderer;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  return renderer;
}

bool WindowHost::handleEvent(const SDL_Event& event, HostSession& session) {
  switch (event.type) {
    case SDL_QUIT:
      return false;
    case SDL_KEYDOWN:
      return event.key.keysym.sym != SDLK_ESCAPE;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT)
        session.touchDown(mousePoint(event.button.x, event.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (session.isTouchDown()) session.touchMove(mousePoint(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT)
        session.touchUp(mousePoint(event.button.x, event.button.y));
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) session.enterBackground();
      if (event.window.event == SDL_WINDOWEVENT_RESTORED) session.enterForeground();
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_RESTORED)
        session.redrawNextFrame();
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      session.redrawNextFrame();
      break;
    default:
      break;
  }
  return true;
}

engine::Size WindowHost::windowSize(const engine::Size& frame, const engine::Size& usable) {
  float scale =
      std::min({1.0f, usable.width * 0.9f / frame.width, usable.height * 0.9f / frame.height});
  return engine::Size(std::max(std::floor(frame.width * scale), 64.0f),
                      std::max(std::floor(frame.height * scale), 64.0f));
}

float WindowHost::frameDelta(double elapsed) {
  if (!(elapsed > 0)) return 0;
  return static_cast<float>(std::min(elapsed, kMaxFrameDelta));
}

int WindowHost::run(const HostOptions& options, const std::vector<ScriptEvent>& script) {
  SdlLibraries sdl(!options.mute);
  if (!sdl.ok) {
    std::fprintf(stderr, "toyphone: cannot start SDL: %s\n", SDL_GetError());
    return 1;
  }
  engine::Size frame = options.frameWidth > 0
                           ? engine::Size(options.frameWidth, options.frameHeight)
                           : engine::Size(kDefaultFrameWidth, kDefaultFrameHeight);
  engine::Size size = windowSize(frame, usableScreen());
  SDL_Window* window = SDL_CreateWindow(
      ServerSettings::windowTitle().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
      static_cast<int>(size.width), static_cast<int>(size.height), SDL_WINDOW_SHOWN);
  if (!window) {
    std::fprintf(stderr, "toyphone: cannot open a window: %s\n", SDL_GetError());
    return 1;
  }
  int exitCode = 0;
  SDL_Renderer* renderer = nullptr;
  {
    HostSession session(options, frame, sdl.audio);
    const bool launched = session.launch([&](const engine::GLContextAttrs& attributes) {
      renderer = createRenderer(window, size, attributes);
      if (!renderer) {
        std::fprintf(stderr, "toyphone: cannot draw into the window: %s\n", SDL_GetError());
        return false;
      }
      SDL_RendererInfo info{};
      if (SDL_GetRendererInfo(renderer, &info) == 0)
        engine::log("toyphone: %dx%d frame in a %dx%d window, drawn by SDL's %s renderer",
                    static_cast<int>(frame.width), static_cast<int>(frame.height),
                    static_cast<int>(size.width), static_cast<int>(size.height), info.name);
      // Drawing and mouse events in frame pixels; SDL scales to the window.
      SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
      SDL_RenderSetLogicalSize(renderer, static_cast<int>(frame.width),
                               static_cast<int>(frame.height));
      session.attachRenderer(renderer);
      return true;
    });
    if (!launched) {
      exitCode = 1;
    } else {
      const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
      ScriptPlayer player(script);
      FramePacer pacer;
      double gameTime = 0;
      Uint64 last = SDL_GetPerformanceCounter();
      bool running = true;
      while (running && !session.isFinished()) {
        SDL_Event event;
        while (running && SDL_PollEvent(&event))
          running = handleEvent(event, session);
        if (!running || !player.runDue(gameTime, session)) break;
        if (!script.empty() && gameTime >= player.endTime()) break;
        Uint64 now = SDL_GetPerformanceCounter();
        const float dt = frameDelta((now - last) / frequency);
        session.frame(dt);
        gameTime += dt;
        last = now;
        pacer.wait(session.animationInterval());
      }
      if (player.failed()) {
        std::fprintf(stderr, "toyphone: %s\n", player.error().c_str());
        exitCode = 1;
      }
      const std::string failures = session.saveFailures();
      if (!failures.empty()) {
        std::fprintf(stderr, "toyphone: %s\n", failures.c_str());
        exitCode = 1;
      }
    }
    session.attachRenderer(nullptr);
  }
  if (renderer) SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  return exitCode;
}
