/*
 * Collects log lines by installing itself as the engine's log sink for its lifetime, then answers
 * queries over the stored lines.
 */
#include "support/LogCapture.h"

#include <algorithm>

namespace testing_support {

LogCapture::LogCapture() {
  // The sink holds this object's address, so the destructor must reset it before _lines goes away.
  engine::setLogSink([this](engine::LogLevel level, const std::string& text) {
    _lines.push_back({level, text});
  });
}

LogCapture::~LogCapture() {
  engine::resetLogSink();
}

size_t LogCapture::errorCount() const {
  return std::count_if(_lines.begin(), _lines.end(),
                       [](const Line& l) { return l.level == engine::LogLevel::Error; });
}

bool LogCapture::contains(const std::string& fragment) const {
  return std::any_of(_lines.begin(), _lines.end(),
                     [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

}  // namespace testing_support
