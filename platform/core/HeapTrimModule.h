#pragma once
// Hands the heap's free pages back to the system when much more of it lies free than at the
// last look: a level's building and its first pictures (the graphics driver's compiles and
// its binning of the first frames) free far more than play asks for again, and the C
// library keeps freed memory resident otherwise. Looks a few frames after each scene load and
// then once every kCheckFrames frames; where the library cannot trim, does nothing. With
// mimalloc (the desktop game's allocator) each look hands this thread's emptied pages back,
// and the heap's committed bytes stand for its free ones: the first look after a load, and a
// look that finds them grown, collect in full. From a load to that first look, the pages that
// frees empty stay committed (BulkFreeScope): a level's setup frame frees and asks again for
// much of what it builds with, and would fault those pages in again one by one.
#include <cstddef>
#include <optional>

#include "platform/core/BulkFreeScope.h"
#include "platform/core/EngineModule.h"

class HeapTrimModule : public EngineModule {
public:
    static constexpr int kFramesAfterLoad = 3;
    static constexpr int kCheckFrames = 60;
    // Free bytes gained since the last look that are worth a trim.
    static constexpr size_t kSlackBytes = 4u << 20;

    void sceneLoaded(Scene&) override;
    void endOfFrame() override;
    // Whether a look that finds this many free (with mimalloc, committed) heap bytes trims
    // (more than kSlackBytes above the fewest since the last trim); remembers the look.
    bool decide(size_t freeBytes);

private:
    int framesToLook_ = kCheckFrames;
    bool afterLoad_ = false;                // the next look is the first after a scene load
    size_t lowestFree_ = 0;                 // free heap bytes since the last trim, at their fewest
    std::optional<BulkFreeScope> loading_;  // from a load to the first look after it
};
