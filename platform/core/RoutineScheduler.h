#pragma once
// The scene's running routines, resumed at their points of the frame.
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class Component;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait, then keeps it if it is not finished.
    void start(Component& owner, Routine routine);
    void stopAll(const Component& owner);
    // Resumes routines waiting for the next frame, for seconds now passed, or for an
    // operation now done.
    void resumeFrame();
    void resumeEndOfFrame();
    int count() const { return static_cast<int>(entries_.size()); }

private:
    struct Entry {
        const Component* owner;
        Ref<Component> ownerRef;
        Routine::Handle handle;
    };
    bool ownerAlive(const Entry& e) const;
    void resumeWhere(bool endOfFrame);
    std::vector<Entry> entries_;
};
