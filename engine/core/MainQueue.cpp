/*
 * Collects tasks under a mutex and runs them outside it, so a task may itself post; what it posts
 * waits for the next drain.
 */
#include "engine/core/MainQueue.h"

namespace engine {

void MainQueue::post(Task task)
{
    const std::scoped_lock lock(_mutex);
    _tasks.push_back(std::move(task));
    // The callback runs with the mutex held, so it must not call back into this queue.
    if (_wake)
        _wake();
}

void MainQueue::drain()
{
    std::vector<Task> tasks;
    {
        const std::scoped_lock lock(_mutex);
        tasks.swap(_tasks);
    }
    for (const Task& task : tasks)
        task();
}

void MainQueue::setWake(Task wake)
{
    const std::scoped_lock lock(_mutex);
    _wake = std::move(wake);
}

} // namespace engine
