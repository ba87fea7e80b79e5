#include "platform/core/HeapTrimModule.h"

#include <algorithm>
#include <cstdlib>  // defines __GLIBC__ with the C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void HeapTrimModule::endOfFrame() {
    if (--framesToLook_ > 0) return;
    framesToLook_ = kCheckFrames;
#if defined(__GLIBC__)
    if (decide(mallinfo2().fordblks)) malloc_trim(0);
#endif
}

bool HeapTrimModule::decide(size_t freeBytes) {
    bool trim = freeBytes > lowestFree_ + kSlackBytes;
    lowestFree_ = trim ? freeBytes : std::min(lowestFree_, freeBytes);
    return trim;
}
