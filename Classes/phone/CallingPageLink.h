#pragma once

// CALL_FROM_DIALER and CALL_FROM_CONTACTS: where a call was started from.
#include "call/CallingPageScene.h"

namespace engine {
class Scene;
}

// The calling page for a character, ready to be pushed; null when there is none to show.
engine::Scene* createCallingPageScene(int characterId, int callSource);
