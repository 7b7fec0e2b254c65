#pragma once

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/scene/Director.h"

// The phone screens switch their touch handling off by dropping their listener (so touches reach
// what lies below, such as a popup) and on again by registering a fresh swallowing one bound to
// the screen's own handlers.
template <typename Screen>
void setScreenTouchListenerEnabled(engine::EventListenerTouchOneByOne*& listener, Screen* screen,
                                   bool enabled) {
  engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  if (listener) {
    dispatcher->removeEventListener(listener);
    listener = nullptr;
  }
  if (enabled) {
    listener = engine::EventListenerTouchOneByOne::createSwallowingFor(screen);
    dispatcher->addEventListenerWithSceneGraphPriority(listener, screen);
  }
}
