#pragma once
// While one is open, the pages that frees empty stay committed for the next allocations
// instead of going back to the system as they empty (HeapTrimModule's policy): a closing
// scene frees all its objects in one sweep, page after page, and the next scene builds into
// the same pages without faulting them in again; what it leaves goes back once kHoldMs have
// passed since the sweep. Scopes nest. Does nothing unless the allocator is mimalloc.
class BulkFreeScope {
public:
    static constexpr long kHoldMs = 100;

    BulkFreeScope();
    ~BulkFreeScope();
    BulkFreeScope(const BulkFreeScope&) = delete;
    BulkFreeScope& operator=(const BulkFreeScope&) = delete;

private:
    long previous_ = 0;
};
