#include "phone/CallingPageLink.h"

#include "engine/base/Log.h"

engine::Scene* createCallingPageScene(int characterId, int callSource) {
  // The calling page is not part of the build yet: callers keep their screen usable.
  engine::logError("No calling page for character %d (source %d)", characterId, callSource);
  return nullptr;
}
