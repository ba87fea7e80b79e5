#pragma once
// One thread kept for the owner's life that runs the jobs handed to it in turn. The thread
// starts with the first job, not before, so an owner that never hands one over (the browser,
// main-thread preparation) has none. Reusing one thread keeps the allocator's per-thread
// memory with a thread that comes back to it: a thread that ends leaves its pages to be
// taken up lazily, and a new thread for every job can leave a thread's worth of them behind.
// Once it has nothing left to do, the worker hands the allocator's empty pages back. The
// owner going waits for every job handed over, the one in hand and those queued, and then
// for the thread.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class WorkerThread {
public:
    using Job = std::function<void()>;

    WorkerThread() = default;
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Queues a job; it runs on the worker after those handed over before it.
    void post(Job job);
    // Returns once every job handed over so far has run.
    void wait();
    // The worker's id (a default id until the first job starts the thread).
    std::thread::id id() const;

private:
    void run();
    void handBackFreePages(std::unique_lock<std::mutex>& lock);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> queue_;
    bool busy_ = false;  // a job is in hand
    bool stop_ = false;
    std::thread thread_;
};
