#include "platform/core/Assert.h"

#include <cstdio>
#include <cstdlib>

// Straight to stderr: a log capture in a test must not swallow the reason for the abort.
void mazeAssertFailed(const char* condition, const char* fix, const char* file, int line) {
    std::fprintf(stderr, "[assert] %s:%d: %s does not hold: %s\n", file, line, condition, fix);
    std::fflush(stderr);
    std::abort();
}
