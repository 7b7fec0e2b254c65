#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Info, Error };

// printf-style logging. Formats must be string literals: outside text goes in as "%s".
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Where log lines go: stderr by default; tests install a sink to capture them.
using LogSink = std::function<void(LogLevel, const std::string&)>;
void setLogSink(LogSink sink);
void resetLogSink();

}  // namespace engine
