#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace testing_support {

// Captures every log line while alive, so tests can assert on what was logged.
class LogCapture {
 public:
  struct Line {
    engine::LogLevel level;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const { return _lines; }
  size_t errorCount() const;
  bool contains(const std::string& fragment) const;
  void clear() { _lines.clear(); }

 private:
  std::vector<Line> _lines;
};

}  // namespace testing_support
