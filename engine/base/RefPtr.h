#pragma once

#include <cstddef>
#include <utility>

namespace engine {

// Owning smart pointer over an intrusive reference count: retains what it holds.
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}
  RefPtr(T* object) : _object(object) {
    if (_object) _object->retain();
  }
  RefPtr(const RefPtr& other) : RefPtr(other._object) {}
  RefPtr(RefPtr&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
  ~RefPtr() { reset(); }

  // Copy and swap: the copy holds the object while the swap runs, so self-assignment is safe.
  RefPtr& operator=(const RefPtr& other) {  // NOLINT(bugprone-unhandled-self-assignment)
    RefPtr(other).swap(*this);
    return *this;
  }
  RefPtr& operator=(RefPtr&& other) noexcept {
    RefPtr(std::move(other)).swap(*this);
    return *this;
  }
  RefPtr& operator=(T* object) {
    RefPtr(object).swap(*this);
    return *this;
  }

  void reset() {
    if (_object) std::exchange(_object, nullptr)->release();
  }
  void swap(RefPtr& other) noexcept { std::swap(_object, other._object); }

  T* get() const { return _object; }
  T* operator->() const { return _object; }
  T& operator*() const { return *_object; }
  explicit operator bool() const { return _object != nullptr; }
  bool operator==(const T* other) const { return _object == other; }
  bool operator!=(const T* other) const { return _object != other; }

 private:
  T* _object = nullptr;
};

}  // namespace engine
