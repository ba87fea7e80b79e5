#include "platform/core/WorkerThread.h"

#if defined(MAZE_MIMALLOC)
#include <mimalloc.h>
#endif

WorkerThread::~WorkerThread() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void WorkerThread::post(Job job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(job));
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    changed_.notify_all();
}

void WorkerThread::wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

std::thread::id WorkerThread::id() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return thread_.get_id();
}

void WorkerThread::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and every job has run
        Job job = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        job();
        job = nullptr;  // what the job holds goes here, before it reads as done
        lock.lock();
        busy_ = false;
        changed_.notify_all();
        if (queue_.empty()) handBackFreePages(lock);
    }
}

// With mimalloc every thread has a heap of its own, and memory this thread's jobs took and
// others freed since goes back to it only when it looks: left alone while the worker waits,
// the empty pages stay committed, and a level's load takes fresh ones beside them. Once idle
// the worker hands its empty pages back, off the owner's thread.
void WorkerThread::handBackFreePages([[maybe_unused]] std::unique_lock<std::mutex>& lock) {
#if defined(MAZE_MIMALLOC)
    lock.unlock();
    mi_collect(true);
    lock.lock();
#endif
}
