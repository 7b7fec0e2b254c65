#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Limits shared by every transfer of the HTTP client and the downloader. There are no retries.
struct TransferLimits {
  long connectTimeoutMs = 10000;
  long totalTimeoutMs = 60000;
  // A transfer slower than this many bytes per second for this many seconds has stalled.
  long lowSpeedBytesPerSecond = 16;
  long lowSpeedSeconds = 20;
  // Bodies above this size are refused (the transfer fails).
  size_t maxBodyBytes = 16 * 1024 * 1024;
};

struct TransferRequest {
  std::string url;
  bool post = false;
  std::string body;
  std::vector<std::string> headers;
  bool followRedirects = true;
};

struct TransferResult {
  bool completed = false;   // the whole reply arrived
  long statusCode = 0;      // the HTTP status, 0 when no reply came
  std::string error;        // why it did not complete
  std::string redirectUrl;  // where a 3xx reply points, when redirects are not followed
};

// Receives the body in pieces; returning false aborts the transfer.
using BodyWriter = std::function<bool(const char* data, size_t size)>;
// Bytes received so far and the expected total (-1 when the server did not say).
using ProgressReporter = std::function<void(int64_t received, int64_t expected)>;

// One blocking libcurl transfer (http and https only, redirects within those followed unless
// the request says otherwise),
// meant for a worker thread. `cancel`, when set, aborts it.
TransferResult performTransfer(const TransferRequest& request, const TransferLimits& limits,
                               const BodyWriter& writer, const ProgressReporter& progress,
                               const std::atomic<bool>* cancel);

}  // namespace engine
