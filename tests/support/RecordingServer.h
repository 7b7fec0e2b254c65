#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// A real HTTP server on 127.0.0.1 and an ephemeral port that records every GET and POST it
// receives and answers each path with a scripted reply (404 "" for paths without one). For
// tests of clients that talk to the app's servers (statistics, shelf).
class RecordingServer {
 public:
  struct Request {
    std::string method;
    std::string path;
    std::string body;
    std::map<std::string, std::string> headers;
  };
  struct Reply {
    int status = 200;
    std::string body;
  };

  RecordingServer();
  ~RecordingServer();
  RecordingServer(const RecordingServer&) = delete;
  RecordingServer& operator=(const RecordingServer&) = delete;

  // "http://127.0.0.1:<port>", without a trailing '/'.
  std::string baseUrl() const;
  void setReply(const std::string& path, Reply reply);
  // A copy of what arrived so far, in order of arrival.
  std::vector<Request> requests() const;
  // A copy of what arrived after the first `first` requests: a reader that keeps its place
  // copies each request once, however long the run.
  std::vector<Request> requestsFrom(size_t first) const;
  size_t requestCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace testing_support
