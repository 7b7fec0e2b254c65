/*
 * Builds an autoreleased listener; registering or retaining it keeps it alive.
 */
#include "engine/input/EventListenerTouch.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
  return createAutoreleased<EventListenerTouchOneByOne>();
}

}  // namespace engine
