#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::getInstance() {
  static AutoreleasePool pool;
  return pool;
}

void AutoreleasePool::addObject(Ref* object) {
  _objects.push_back(object);
}

void AutoreleasePool::clear() {
  // A release may run destructors that autorelease more objects; those stay for the next drain.
  std::vector<Ref*> pending;
  pending.swap(_objects);
  for (Ref* object : pending)
    object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace engine
