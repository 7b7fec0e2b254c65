#pragma once

namespace engine {
class Scene;
}

// Where a call was started from; the calling page pops once for the dial pad and twice for the
// contacts page, so every call ends on the home screen.
constexpr int CALL_FROM_DIALER = 888;
constexpr int CALL_FROM_CONTACTS = 999;

// The calling page for a character, ready to be pushed; null when there is none to show.
engine::Scene* createCallingPageScene(int characterId, int callSource);
