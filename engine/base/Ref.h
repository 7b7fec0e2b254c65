#pragma once

#include <new>
#include <utility>

namespace engine {

// Intrusive reference count. Objects start with one reference owned by whoever created them;
// create() factories hand that reference to the autorelease pool, which drops it at the end of
// the frame unless someone retained the object meanwhile.
class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  void retain();
  void release();
  Ref* autorelease();
  unsigned getReferenceCount() const { return _referenceCount; }

 protected:
  Ref() = default;

 private:
  unsigned _referenceCount = 1;
};

// The create() pattern: allocates T, runs `initialise(object)` and autoreleases it; a failed
// initialisation deletes the object and yields null. For init functions with their own names.
template <class T, class Initialise>
T* createAutoreleasedWith(Initialise&& initialise) {
  T* object = new (std::nothrow) T();
  if (object && initialise(*object)) {
    object->autorelease();
    return object;
  }
  delete object;
  return nullptr;
}

// The same with T::init(args...).
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
  return createAutoreleasedWith<T>(
      [&](T& object) { return object.init(std::forward<Args>(args)...); });
}

// Releases and nulls a retained pointer.
template <class T>
void safeRelease(T*& object) {
  if (object) {
    object->release();
    object = nullptr;
  }
}

}  // namespace engine
