#include "phone/CallingPageLink.h"

engine::Scene* createCallingPageScene(int characterId, int callSource) {
  return CallingPageScene::createScene(characterId, callSource);
}
