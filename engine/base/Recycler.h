#pragma once

#include <new>
#include <utility>
#include <vector>

namespace engine {

// Hands out objects of one type, keeping the memory of destroyed ones for the next: containers
// of many small, short-lived entries (a screen's timers) stop paying the allocator for each.
// What it keeps is freed with it.
template <class T>
class Recycler {
 public:
  Recycler() = default;
  Recycler(const Recycler&) = delete;
  Recycler& operator=(const Recycler&) = delete;
  ~Recycler() {
    for (void* memory : _free)
      ::operator delete(memory);
  }

  template <class... Args>
  T* make(Args&&... args) {
    if (_free.empty()) {
      void* memory = ::operator new(sizeof(T));
      try {
        return new (memory) T{std::forward<Args>(args)...};
      } catch (...) {
        ::operator delete(memory);
        throw;
      }
    }
    void* memory = _free.back();
    _free.pop_back();
    try {
      return new (memory) T{std::forward<Args>(args)...};
    } catch (...) {
      _free.push_back(memory);  // it was there a moment ago: no reallocation
      throw;
    }
  }

  // Destroys the object now; its memory waits for the next make().
  void recycle(T* object) {
    object->~T();
    _free.push_back(object);
  }

 private:
  std::vector<void*> _free;
};

}  // namespace engine
