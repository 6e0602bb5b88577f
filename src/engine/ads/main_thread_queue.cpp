#include "engine/ads/main_thread_queue.h"

namespace vb {

void MainThreadQueue::post(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(mutex_);
    queued_.push_back(std::move(action));
}

int MainThreadQueue::drain() {
    {
        std::lock_guard lock(mutex_);
        if (queued_.empty()) return 0;
        running_.swap(queued_);
    }
    // Run outside the lock so that an action may queue the next one.
    const int count = int(running_.size());
    for (auto& action : running_) action();
    running_.clear();
    return count;
}

bool MainThreadQueue::empty() const {
    std::lock_guard lock(mutex_);
    return queued_.empty();
}

}  // namespace vb
