#pragma once
// Marks an interface object as a card that takes the screen: a dim backdrop with a panel of
// choices (an offer, a notice, an end panel, the shop, the loading panel). Any number may be
// active at once, as the game's rules show and hide them, but only one is seen: the one of
// highest priority, and among those the one shown last. The others stay active (their state
// is the game's) yet are neither drawn nor reachable by a pointer until the one over them
// is hidden.
#include <vector>

#include "platform/core/Component.h"

class Scene;

class Modal : public Component {
public:
    int priority = 0;  // higher stays over lower, whenever shown (the loading panel: above all)

    long shownOrder() const { return shownOrder_; }
    // The modal seen now among the active ones of a scene; null when none is active.
    static Modal* top(const Scene& scene);
    // Every modal of the scene that is active in the hierarchy.
    static std::vector<Modal*> active(const Scene& scene);

    void awake() override;
    void onEnable() override;

private:
    long shownOrder_ = 0;
};
