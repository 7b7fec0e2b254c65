#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/network/CurlTransfer.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"

namespace engine {

// Sends requests on worker threads (libcurl) and calls each request's callback on the main
// thread exactly once, at the start of a frame. A request of a client that is destroyed before
// its reply is handled gets no callback. Call everything but the workers' own code on the main
// thread.
class HttpClient {
 public:
  static HttpClient* getInstance();
  // Cancels what is in flight, joins the workers and drops the callbacks still to come.
  static void destroyInstance();

  // Retains the request until its callback has run.
  void send(HttpRequest* request);

  void setTimeoutForConnect(int seconds) { _limits.connectTimeoutMs = seconds * 1000L; }
  int getTimeoutForConnect() const { return static_cast<int>(_limits.connectTimeoutMs / 1000); }
  void setTimeoutForRead(int seconds) { _limits.totalTimeoutMs = seconds * 1000L; }
  int getTimeoutForRead() const { return static_cast<int>(_limits.totalTimeoutMs / 1000); }
  // All limits at once, in milliseconds; they apply to requests sent afterwards.
  void setTransferLimits(const TransferLimits& limits) { _limits = limits; }
  const TransferLimits& getTransferLimits() const { return _limits; }

 private:
  struct Job;
  static constexpr int kWorkers = 3;

  HttpClient();
  ~HttpClient();
  void startWorkersOnce();
  void workerLoop();
  void runJob(Job& job);

  TransferLimits _limits;
  std::vector<std::thread> _workers;
  std::mutex _mutex;
  std::condition_variable _wake;
  std::deque<std::unique_ptr<Job>> _queue;
  bool _stopping = false;
  std::atomic<bool> _cancel{false};
  // Shared with every posted callback; false once the client is gone (main thread only).
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace engine
