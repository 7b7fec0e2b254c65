#include "engine/network/MainThread.h"

#include <deque>
#include <mutex>

namespace engine {
namespace {

// Until the scheduler's queue is wired in, a local queue drained by runPostedFunctions().
std::mutex s_mutex;
std::deque<std::function<void()>> s_queue;

}  // namespace

void postToMainThread(std::function<void()> function) {
  std::lock_guard<std::mutex> lock(s_mutex);
  s_queue.push_back(std::move(function));
}

void runPostedFunctions() {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(s_mutex);
    batch.swap(s_queue);
  }
  for (auto& function : batch)
    function();
}

}  // namespace engine
