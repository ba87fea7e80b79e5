/*
 * Passes each cell from pending_ to inHand_ to done_, with mutex_ guarding all three and stop_.
 * The worker holds the lock except while baking, so queue and take never wait for a bake. take
 * removes the cell from whichever stage it has reached, which is how the owner and the worker
 * agree on whose texels count.
 */
#include "platform/ui/SdfBaker.h"

#include <algorithm>
#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

SdfBaker::SdfBaker(Bake bake) : bake_(std::move(bake)) {}

#ifdef __EMSCRIPTEN__
SdfBaker::~SdfBaker() = default;
void SdfBaker::queue(int, Shape) {}
std::optional<SdfBaker::Texels> SdfBaker::take(int) {
    return std::nullopt;
}
bool SdfBaker::made(int) {
    return false;
}
#else
SdfBaker::~SdfBaker() {
    {
        // Set under the lock, or the worker could check its condition, miss the notification and
        // sleep on while join waits.
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    queued_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void SdfBaker::queue(int cell, Shape shape) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.emplace_back(cell, std::move(shape));
        // The thread starts with the first shape, so a baker that gets none has no thread to join.
        if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    }
    queued_.notify_one();
}

std::optional<SdfBaker::Texels> SdfBaker::take(int cell) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (auto it = done_.find(cell); it != done_.end()) {
        Texels texels = std::move(it->second);
        done_.erase(it);
        return texels;
    }
    if (inHand_ == cell) {
        inHand_ = -1;  // baked by the owner now; the worker's copy is dropped
    } else {
        auto it = std::find_if(pending_.begin(), pending_.end(),
                               [cell](const auto& p) { return p.first == cell; });
        if (it != pending_.end()) pending_.erase(it);
    }
    return std::nullopt;
}

bool SdfBaker::made(int cell) {
    std::lock_guard<std::mutex> lock(mutex_);
    return done_.count(cell) > 0;
}

void SdfBaker::run() {
#ifdef __linux__
    // This thread alone (Linux gives each thread its own nice value).
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
#endif
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        queued_.wait(lock, [this] { return stop_ || !pending_.empty(); });
        if (stop_) return;
        // Moved out before pop_front destroys the entry; the shape is then the worker's own while
        // unlocked.
        auto [cell, shape] = std::move(pending_.front());
        pending_.pop_front();
        inHand_ = cell;
        lock.unlock();
        Texels texels = bake_(shape);
        lock.lock();
        // take sets inHand_ to -1 when the owner baked this cell meanwhile, and the texels are
        // then discarded.
        if (inHand_ == cell) done_.emplace(cell, std::move(texels));
        inHand_ = -1;
    }
}
#endif
