#pragma once

#include <dlfcn.h>

namespace engine {

// Libraries loaded when first needed rather than with the process: a library the process is
// linked with, and every library it needs, is loaded and relocated before main() runs.

// Null when the library cannot be loaded. Its symbols stay out of the process's global scope.
inline void* openSharedLibrary(const char* name) {
  return dlopen(name, RTLD_NOW | RTLD_LOCAL);
}

// False when `library` has no `name`.
template <class Function>
bool bindSymbol(void* library, const char* name, Function& function) {
  // POSIX lets a data pointer from dlsym stand for a function.
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

}  // namespace engine
