#pragma once
// Progress of work done in the background (scene loading). Written by a worker thread,
// read once per frame on the main thread.
#include <atomic>

struct AsyncOperation {
    std::atomic<float> progress{0.0f};  // 0..1; scene loads hold at 0.9 until the swap
    std::atomic<bool> isDone{false};
};
