#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace vb {

// Actions queued from anywhere (another thread included) that run on the main loop, in order,
// during the next frame's drain. An action queued while the queue drains waits for the next one.
class MainThreadQueue {
public:
    void post(std::function<void()> action);
    // Runs what was queued before this call; returns how many actions ran.
    int drain();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queued_;
    std::vector<std::function<void()>> running_;
};

}  // namespace vb
