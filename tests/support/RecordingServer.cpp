/*
 * Runs an HTTP server on its own thread that logs requests and looks up scripted replies by path.
 * Server threads and the test thread share the request list and the reply table, so both are
 * reached only under one mutex. Readers get copies and can keep them while more requests arrive.
 */
#include "support/RecordingServer.h"

#include <httplib.h>

#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace testing_support {

struct RecordingServer::Impl {
  httplib::Server server;
  std::thread thread;
  int port = 0;
  mutable std::mutex mutex;
  std::vector<Request> requests;
  std::map<std::string, Reply> replies;

  void handle(const httplib::Request& request, httplib::Response& response) {
    // The request is stored before the reply goes out, so a client that has its answer can already
    // find the request in the list. The reply is copied under the lock and sent after it is
    // released.
    Reply reply{404, ""};
    {
      std::lock_guard<std::mutex> lock(mutex);
      Request seen{request.method, request.path, request.body, {}};
      for (const auto& header : request.headers)
        seen.headers[header.first] = header.second;
      requests.push_back(std::move(seen));
      auto found = replies.find(request.path);
      if (found != replies.end()) reply = found->second;
    }
    response.status = reply.status;
    response.set_content(reply.body, "application/json");
  }
};

RecordingServer::RecordingServer() : _impl(std::make_unique<Impl>()) {
  auto handler = [this](const httplib::Request& q, httplib::Response& r) { _impl->handle(q, r); };
  _impl->server.Get(".*", handler);
  _impl->server.Post(".*", handler);
  _impl->port = _impl->server.bind_to_any_port("127.0.0.1");
  if (_impl->port <= 0) throw std::runtime_error("cannot bind a loopback port");
  _impl->thread = std::thread([this] { _impl->server.listen_after_bind(); });
  // The constructor returns only once the server is running, so the first request can follow at
  // once.
  while (!_impl->server.is_running())
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

RecordingServer::~RecordingServer() {
  // The thread uses _impl, so it must be joined before the members are destroyed.
  _impl->server.stop();
  _impl->thread.join();
}

std::string RecordingServer::baseUrl() const {
  return "http://127.0.0.1:" + std::to_string(_impl->port);
}

void RecordingServer::setReply(const std::string& path, Reply reply) {
  std::lock_guard<std::mutex> lock(_impl->mutex);
  _impl->replies[path] = std::move(reply);
}

std::vector<RecordingServer::Request> RecordingServer::requests() const {
  // Takes no lock here: requestsFrom locks the same non-recursive mutex.
  return requestsFrom(0);
}

std::vector<RecordingServer::Request> RecordingServer::requestsFrom(size_t first) const {
  std::lock_guard<std::mutex> lock(_impl->mutex);
  // With 5 requests stored, first = 3 returns the last two and first = 5 returns nothing; the
  // check keeps the iterator below in range.
  if (first >= _impl->requests.size()) return {};
  return std::vector<Request>(_impl->requests.begin() + static_cast<std::ptrdiff_t>(first),
                              _impl->requests.end());
}

size_t RecordingServer::requestCount() const {
  std::lock_guard<std::mutex> lock(_impl->mutex);
  return _impl->requests.size();
}

}  // namespace testing_support
