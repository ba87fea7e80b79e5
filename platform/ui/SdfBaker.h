#pragma once
// Bakes distance-field cells beside the game: each shape is queued as it is registered, and a
// worker thread at the lowest priority (it takes only time nothing else wants) bakes the
// queue in order. The atlas takes a cell's texels when it first draws the cell: made already,
// or not, and then it bakes the cell itself at once rather than wait (a cell the worker has
// in hand then is dropped when done, one not reached yet leaves the queue). The worker stops
// after the cell in hand when the baker goes. Without threads (the browser) nothing is
// queued and every cell is baked on first use.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

class SdfBaker {
public:
    using Shape = std::function<float(glm::vec2)>;
    using Texels = std::vector<std::uint8_t>;
    using Bake = std::function<Texels(const Shape&)>;

    // bake makes a cell's texels from its shape, on the worker; it must be safe to call
    // there while the owner bakes other cells.
    explicit SdfBaker(Bake bake);
    ~SdfBaker();
    SdfBaker(const SdfBaker&) = delete;
    SdfBaker& operator=(const SdfBaker&) = delete;

    void queue(int cell, Shape shape);
    // The cell's texels if the worker has made them, handed over once; otherwise none, and
    // the worker will not hand them over later.
    std::optional<Texels> take(int cell);
    // Whether the worker has made the cell's texels and they wait to be taken (for tests).
    bool made(int cell);

private:
    void run();

    Bake bake_;
#ifndef __EMSCRIPTEN__
    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<std::pair<int, Shape>> pending_;
    std::map<int, Texels> done_;
    int inHand_ = -1;
    bool stop_ = false;
    std::thread worker_;
#endif
};
