#pragma once

#include "engine/core/Service.h"

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Hands work from any thread to the main thread, in order. It is drained even while the frame loop is stopped.
class MainQueue : public Service<MainQueue> {
public:
    using Task = std::function<void()>;

    void post(Task task);

    // Runs what has been posted so far. Main thread only.
    void drain();

    // `wake` is called on the posting thread, so that a main thread that sleeps can be roused.
    void setWake(Task wake);

private:
    std::mutex _mutex;
    std::vector<Task> _tasks;
    Task _wake;
};

} // namespace engine
