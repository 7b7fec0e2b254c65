/*
 * Forwards to CallingPageScene and logs a null result, which is still returned for the caller to
 * check.
 */
#include "phone/CallingPageLink.h"

#include "engine/base/Log.h"

engine::Scene* createCallingPageScene(int characterId, int callSource) {
  engine::Scene* page = CallingPageScene::createScene(characterId, callSource);
  if (!page) {
    engine::logError("No calling page for character %d (source %d)", characterId, callSource);
  }
  return page;
}
