#include "platform/core/HeapTrimModule.h"

#include <algorithm>
#include <cstdlib>  // defines __GLIBC__ with the C library

#if defined(MAZE_MIMALLOC)
#include <mimalloc.h>
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(MAZE_MIMALLOC)
namespace {
// Freed spans go back to the system 2 ms after they empty. At mimalloc's default (kept 25 ms
// for reuse) what a level's load frees (the graphics driver's compiles, the building) stays
// resident past it, and the level's resident peak comes out about 8 MiB above the C library's.
// With no delay at all, the software driver's vertex buffers, freed after each draw and asked
// for again by the next, are handed back and faulted in again draw after draw: over half the
// main thread's time in a frame showing the whole maze (10.6 -> 5.4 ms at 2 ms, for a resident
// peak about 2 MiB higher). A closing scene keeps the pages it frees for the next one instead
// (BulkFreeScope), so its sweep is not slowed span by span, and so does a new scene until the
// first look after its load, so its setup frame does not fault in again what it frees and asks
// for. MIMALLOC_DECOMMIT_DELAY, when set, still chooses.
constexpr long kDecommitDelayMs = 2;

[[maybe_unused]] const bool kDelaySet = [] {
    if (!std::getenv("MIMALLOC_DECOMMIT_DELAY"))
        mi_option_set(mi_option_decommit_delay, kDecommitDelayMs);
    return true;
}();

size_t committedBytes() {
    size_t elapsedMs, userMs, systemMs, rss, peakRss, commit, peakCommit, faults;
    mi_process_info(&elapsedMs, &userMs, &systemMs, &rss, &peakRss, &commit, &peakCommit, &faults);
    return commit;
}
}  // namespace
#endif

void HeapTrimModule::sceneLoaded(Scene&) {
    framesToLook_ = kFramesAfterLoad;
    afterLoad_ = true;
    if (!loading_) loading_.emplace();
}

void HeapTrimModule::endOfFrame() {
    if (--framesToLook_ > 0) return;
    framesToLook_ = kCheckFrames;
    loading_.reset();
#if defined(MAZE_MIMALLOC)
    // This thread's emptied pages go back every look (tens of microseconds); a forced collect,
    // which can take milliseconds, after a load (what the closed scene left and the new one
    // did not take) and when the heap grew.
    bool grown = decide(committedBytes());
    mi_collect(grown || afterLoad_);
    afterLoad_ = false;
#elif defined(__GLIBC__)
    if (decide(mallinfo2().fordblks)) malloc_trim(0);
#endif
}

bool HeapTrimModule::decide(size_t freeBytes) {
    bool trim = freeBytes > lowestFree_ + kSlackBytes;
    lowestFree_ = trim ? freeBytes : std::min(lowestFree_, freeBytes);
    return trim;
}
