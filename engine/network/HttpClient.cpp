#include "engine/network/HttpClient.h"

#include "engine/base/Singletons.h"
#include "engine/network/MainThread.h"

namespace engine {
namespace {

HttpClient* s_instance = nullptr;

// Drops the client's reference to a request on whichever side ends up holding it last.
struct RequestHold {
  explicit RequestHold(HttpRequest* r) : request(r) {}
  ~RequestHold() { request->release(); }
  HttpRequest* request;
};

}  // namespace

struct HttpClient::Job {
  std::shared_ptr<RequestHold> hold;
  TransferRequest transfer;  // a copy, so workers never touch the request object
  TransferLimits limits;
};

HttpClient* HttpClient::getInstance() {
  if (!s_instance) {
    bindMainThreadQueue();  // the scheduler must outlive the client's workers
    s_instance = new HttpClient();
    registerSingletonReset(&HttpClient::destroyInstance);
  }
  return s_instance;
}

void HttpClient::destroyInstance() {
  delete s_instance;
  s_instance = nullptr;
}

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _stopping = true;
  }
  _cancel = true;
  _wake.notify_all();
  for (std::thread& worker : _workers)
    worker.join();
  *_alive = false;  // replies already posted find the client gone and are dropped
  _queue.clear();   // never started: released here, on the main thread
}

void HttpClient::startWorkersOnce() {
  if (!_workers.empty()) return;
  for (int i = 0; i < kWorkers; ++i)
    _workers.emplace_back(&HttpClient::workerLoop, this);
}

void HttpClient::send(HttpRequest* request) {
  if (!request) return;
  request->retain();
  auto job = std::make_unique<Job>();
  job->hold = std::make_shared<RequestHold>(request);
  job->transfer.url = request->getUrl();
  job->transfer.post = request->getRequestType() == HttpRequest::Type::POST;
  job->transfer.body.assign(request->getRequestData(), request->getRequestDataSize());
  job->transfer.headers = request->getHeaders();
  job->transfer.followRedirects = request->getFollowRedirects();
  job->limits = _limits;
  bindMainThreadQueue();
  startWorkersOnce();
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _queue.push_back(std::move(job));
  }
  _wake.notify_one();
}

void HttpClient::workerLoop() {
  for (;;) {
    std::unique_ptr<Job> job;
    {
      std::unique_lock<std::mutex> lock(_mutex);
      _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
      if (_stopping) return;
      job = std::move(_queue.front());
      _queue.pop_front();
    }
    runJob(*job);
  }
}

void HttpClient::runJob(Job& job) {
  auto body = std::make_shared<std::vector<char>>();
  BodyWriter writer = [&body](const char* data, size_t size) {
    body->insert(body->end(), data, data + size);
    return true;
  };
  TransferResult result = performTransfer(job.transfer, job.limits, writer, nullptr, &_cancel);

  // Everything below runs on the main thread; the worker only hands over what it got.
  postToMainThread([alive = _alive, hold = std::move(job.hold), result, body]() {
    if (!*alive) return;
    HttpRequest* request = hold->request;
    auto* response = new HttpResponse(request);
    if (result.completed) {
      response->setResponseCode(result.statusCode);
      response->setResponseData(std::move(*body));
      response->setSucceed(result.statusCode >= 200 && result.statusCode < 300);
      response->setRedirectUrl(result.redirectUrl);
      if (!response->isSucceed())
        response->setErrorBuffer("HTTP status " + std::to_string(result.statusCode));
    } else {
      response->setErrorBuffer(result.error);
    }
    // A copy: the callback may drop or replace the request's own.
    HttpRequest::ResponseCallback callback = request->getResponseCallback();
    if (callback) callback(s_instance, response);
    response->release();
  });
}

}  // namespace engine
