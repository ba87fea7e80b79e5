#include "platform/core/HeapTrimModule.h"

#include <gtest/gtest.h>

// A trim comes only when more than the slack has come free since the last trim, counted from
// the fewest free bytes seen since (memory taken again and freed again is resident again).
TEST(HeapTrim, TrimsWhenMuchMoreLiesFreeThanAtTheLastLook) {
    constexpr size_t MiB = 1u << 20;
    static_assert(HeapTrimModule::kSlackBytes == 4 * MiB);
    struct Look {
        size_t freeMiB;
        bool trims;
    };
    const Look looks[] = {
        {3, false},   // little free at the start
        {10, true},   // a load's leftovers
        {12, false},  // within the slack of the trim
        {6, false},   // taken again: the new low
        {11, true},   // freed again, beyond the slack above the low
        {11, false},  // nothing new
    };
    HeapTrimModule trim;
    for (const Look& l : looks) {
        EXPECT_EQ(trim.decide(l.freeMiB * MiB), l.trims) << l.freeMiB << " MiB free";
    }
}
