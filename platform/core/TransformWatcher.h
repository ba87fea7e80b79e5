#pragma once
// Told when the world placement of a watched transform may have changed (its own local
// values, its parent, or any ancestor's), or its object's layer or tag: systems that mirror
// placements (the physics world's static colliders) update what was touched instead of
// looking at everything each step. Called at once, from inside the change: only note it.
class TransformWatcher {
public:
    virtual void watchedChanged() = 0;

protected:
    ~TransformWatcher() = default;
};
