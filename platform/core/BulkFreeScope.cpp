/*
 * Sets mimalloc's decommit delay to kHoldMs while a scope is open, counting open scopes in depth.
 */
#include "platform/core/BulkFreeScope.h"

#if defined(MAZE_MIMALLOC)
#include <mimalloc.h>

namespace {
int depth = 0;  // open scopes (scenes close on the main thread)
}

BulkFreeScope::BulkFreeScope() {
    previous_ = mi_option_get(mi_option_decommit_delay);
    if (depth++ == 0) mi_option_set(mi_option_decommit_delay, kHoldMs);
}

BulkFreeScope::~BulkFreeScope() {
    // An inner scope's previous_ is kHoldMs, so the outermost must close last.
    if (--depth == 0) mi_option_set(mi_option_decommit_delay, previous_);
}
#else
BulkFreeScope::BulkFreeScope() = default;
BulkFreeScope::~BulkFreeScope() = default;
#endif
