/*
 * Formats printf-style messages into one string and passes it, under the mutex that also guards
 * sink replacement, to the installed sink or else stderr.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

std::mutex& sinkMutex() {
  static std::mutex mutex;
  return mutex;
}

LogSink& currentSink() {
  static LogSink sink;
  return sink;
}

__attribute__((format(printf, 2, 0))) void emit(LogLevel level, const char* format, va_list args) {
  // Measuring consumes a va_list, so it uses a copy and leaves args for the second pass.
  va_list copy;
  va_copy(copy, args);
  int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length < 0) return;
  // One more for the terminator: "abc" measures 3 and needs 4.
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  std::vsnprintf(buffer.data(), buffer.size(), format, args);
  std::string line(buffer.data(), static_cast<size_t>(length));

  // Held through the sink call, so a sink must not log or replace itself: the mutex is not
  // recursive.
  std::lock_guard<std::mutex> lock(sinkMutex());
  if (currentSink()) {
    currentSink()(level, line);
  } else {
    std::fprintf(stderr, "%s%s\n", level == LogLevel::Error ? "error: " : "", line.c_str());
  }
}

}  // namespace

void log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  emit(LogLevel::Info, format, args);
  va_end(args);
}

void logError(const char* format, ...) {
  va_list args;
  va_start(args, format);
  emit(LogLevel::Error, format, args);
  va_end(args);
}

void setLogSink(LogSink sink) {
  std::lock_guard<std::mutex> lock(sinkMutex());
  currentSink() = std::move(sink);
}

void resetLogSink() {
  setLogSink(nullptr);
}

}  // namespace engine
