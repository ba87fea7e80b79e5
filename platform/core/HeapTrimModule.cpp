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
// How long the pages of a freed span stay committed, waiting to be used again, before they go
// back to the system. At mimalloc's default (25 ms) what a level's load frees (the graphics
// driver's compiles, the building) stays resident past it, and the level's resident peak is
// about 8 MiB higher than with the C library; at 0 every span goes back as it is freed, and
// closing a scene takes about twice as long. At 1 ms neither. MIMALLOC_DECOMMIT_DELAY, when
// set, still chooses.
constexpr long kDecommitDelayMs = 1;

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

void HeapTrimModule::endOfFrame() {
    if (--framesToLook_ > 0) return;
    framesToLook_ = kCheckFrames;
#if defined(MAZE_MIMALLOC)
    // This thread's emptied pages go back every look (tens of microseconds); a forced collect,
    // which can take milliseconds, only when the heap grew.
    mi_collect(decide(committedBytes()));
#elif defined(__GLIBC__)
    if (decide(mallinfo2().fordblks)) malloc_trim(0);
#endif
}

bool HeapTrimModule::decide(size_t freeBytes) {
    bool trim = freeBytes > lowestFree_ + kSlackBytes;
    lowestFree_ = trim ? freeBytes : std::min(lowestFree_, freeBytes);
    return trim;
}
