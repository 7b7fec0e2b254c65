#include "engine/network/MainThread.h"

#include <mutex>

#include "engine/base/Singletons.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

// The scheduler that worker threads post to. The reset registered after binding runs before the
// scheduler's own (resets run in reverse), and takes the lock, so no worker can be inside
// performFunctionInMainThread while the scheduler is destroyed.
std::mutex s_mutex;
Scheduler* s_target = nullptr;

}  // namespace

void bindMainThreadQueue() {
  Scheduler* scheduler = Scheduler::getInstance();
  std::lock_guard<std::mutex> lock(s_mutex);
  if (s_target == scheduler) return;
  s_target = scheduler;
  registerSingletonReset([] {
    std::lock_guard<std::mutex> unbind(s_mutex);
    s_target = nullptr;
  });
}

void postToMainThread(std::function<void()> function) {
  std::lock_guard<std::mutex> lock(s_mutex);
  // No scheduler: the engine is being torn down; the function is dropped unrun.
  if (s_target) s_target->performFunctionInMainThread(std::move(function));
}

}  // namespace engine
