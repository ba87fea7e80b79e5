/*
 * Runs coroutines for their owning components, resuming each one whose wait is over in one of two
 * kinds of pass: frame and end of frame. start() takes the handle out of the Routine, and from
 * then on the scheduler destroys it: when the routine finishes, when its owner is gone or inactive
 * at a pass, on stopAll(), or with the scheduler itself.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_) {
        if (e.handle) e.handle.destroy();
    }
}

void RoutineScheduler::start(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    h.resume();
    if (h.done()) {
        h.destroy();
        return;
    }
    entries_.push_back({&owner, Ref<Component>(owner), h});
}

void RoutineScheduler::stopAll(const Component& owner) {
    for (auto& e : entries_) {
        if (e.owner == &owner && e.handle) {
            // The entry is emptied, not erased, because a routine may call this while resumeWhere
            // walks the list by index; the next pass removes it.
            e.handle.destroy();
            e.handle = {};
        }
    }
}

bool RoutineScheduler::ownerAlive(const Entry& e) const {
    Component* c = e.ownerRef.get();
    // Only the object's state counts: a disabled component on an active object keeps its routines.
    return c && c->gameObject().activeInHierarchy();
}

void RoutineScheduler::resumeWhere(bool endOfFrame) {
    // Routines started while resuming wait for the next pass.
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Routine::Handle h = entries_[i].handle;
        if (!h) continue;
        if (!ownerAlive(entries_[i])) {
            h.destroy();
            entries_[i].handle = {};
            continue;
        }
        auto& p = h.promise();
        bool ready = false;
        switch (p.wait) {
            case WaitKind::NextFrame:
                ready = !endOfFrame;
                break;
            // A microsecond of slack so sums of float frame times land on the intended frame.
            case WaitKind::Seconds:
                // A wait due at 2.0 is thus ready at 1.9999995.
                ready = !endOfFrame && Time::time() >= p.resumeAt - 1e-6;
                break;
            case WaitKind::EndOfFrame:
                ready = endOfFrame;
                break;
            case WaitKind::AsyncDone:
                ready = !endOfFrame && (!p.operation || p.operation->isDone);
                break;
            case WaitKind::None:
                ready = true;
                break;
        }
        if (!ready) continue;
        // Cleared before resuming, as the next co_await stores the new wait here.
        p.wait = WaitKind::None;
        h.resume();
        if (h.done()) {
            h.destroy();
            // entries_ may have grown (and moved) while the routine ran.
            entries_[i].handle = {};
        }
    }
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handle; }),
        entries_.end());
}

void RoutineScheduler::resumeFrame() {
    resumeWhere(false);
}
void RoutineScheduler::resumeEndOfFrame() {
    resumeWhere(true);
}
