// The headless host: a phone-sized view, an empty scene, and the frame loop on exact steps.
//
//   toyphone [--frames N] [--seconds S]
//
// Without arguments it runs three seconds of frames at 1/64 s each and exits 0.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Singletons.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"

namespace {

constexpr float kStep = 1.0f / 64;
constexpr float kFrameWidth = 1080;
constexpr float kFrameHeight = 1920;

bool parsePositive(const char* text, double* value) {
  char* end = nullptr;
  double parsed = std::strtod(text, &end);
  if (end == text || *end != '\0' || !(parsed >= 0) || parsed > 1e7) return false;
  *value = parsed;
  return true;
}

int usage(const char* program) {
  std::fprintf(stderr, "usage: %s [--frames N] [--seconds S]\n", program);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  long frames = static_cast<long>(3.0f / kStep);
  for (int i = 1; i < argc; ++i) {
    double value = 0;
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc &&
        parsePositive(argv[i + 1], &value)) {
      frames = static_cast<long>(value);
      ++i;
    } else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc &&
               parsePositive(argv[i + 1], &value)) {
      frames = static_cast<long>(value / kStep + 0.5);
      ++i;
    } else {
      return usage(argv[0]);
    }
  }

  engine::Director* director = engine::Director::getInstance();
  engine::GLView* view =
      engine::GLView::createWithFrameSize("toyphone", engine::Size(kFrameWidth, kFrameHeight));
  view->setDesignResolutionSize(kFrameWidth, kFrameHeight, engine::ResolutionPolicy::NO_BORDER);
  director->setOpenGLView(view);
  director->setAnimationInterval(1.0 / 60);
  director->runWithScene(engine::Scene::create());

  for (long frame = 0; frame < frames; ++frame)
    director->mainLoop(kStep);

  std::printf("toyphone: ran %lu frames (%.3f s of game time)\n",
              static_cast<unsigned long>(director->getTotalFrames()), director->getTotalTime());
  engine::resetSingletons();
  engine::AutoreleasePool::getInstance().clear();
  return 0;
}
