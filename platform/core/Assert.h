#pragma once
// Contract checks whose message says the fix. They are on in the test build (MAZE_ASSERTS),
// where a broken contract stops the run with the message, the file and the line; elsewhere
// they compile to nothing and the code's own guards keep the game going.
#if defined(MAZE_ASSERTS)
#define MAZE_ASSERT(condition, fix) \
    ((condition) ? static_cast<void>(0) : ::mazeAssertFailed(#condition, fix, __FILE__, __LINE__))
#else
#define MAZE_ASSERT(condition, fix) static_cast<void>(sizeof(!(condition)))
#endif

// Writes "[assert] FILE:LINE: CONDITION does not hold: FIX" to stderr and aborts.
[[noreturn]] void mazeAssertFailed(const char* condition, const char* fix, const char* file,
                                   int line);
