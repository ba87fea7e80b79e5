/*
 * Tracks the pointers a button has captured and turns a release inside its rect into a click.
 * pointerDown() adds an entry, pointerMove() updates its position and pointerUp() removes it,
 * while pointerCancel() and onDisable() drop entries without clicking. held() and tint() are
 * worked out from those entries on demand.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/core/GameObject.h"

bool Button::held() const {
    if (pointers_.empty()) return false;
    ScreenRect r = screenRect();
    return std::any_of(pointers_.begin(), pointers_.end(),
                       [&](const Held& h) { return r.contains(h.position); });
}

namespace {
// The function-local static is built on first use, so a hook can be set even during static
// initialisation.
Button::PressHook& pressHook() {
    static Button::PressHook hook;
    return hook;
}
}  // namespace

void Button::setPressHook(PressHook hook) {
    pressHook() = std::move(hook);
}

void Button::pressed() const {
    if (pressHook()) pressHook()(*this);
}

void Button::click() {
    pressed();
    run();
}

void Button::run() {
    ++clicks_;
    if (onClick) onClick();
}

glm::vec4 Button::tint() const {
    if (looksDisabled()) return disabledTint;
    return held() ? heldTint : glm::vec4(1.0f);
}

void Button::pointerDown(const PointerEvent& e) {
    pointers_.push_back({e.pointerId, e.position});
    pressed();
    sendToObject(e, true);
}

void Button::pointerMove(const PointerEvent& e) {
    for (Held& h : pointers_) {
        if (h.id == e.pointerId) h.position = e.position;
    }
}

void Button::pointerUp(const PointerEvent& e) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [&](const Held& h) { return h.id == e.pointerId; });
    // A pointer already cancelled or cleared by onDisable() has no entry, so its release neither
    // reaches the object nor clicks.
    if (it == pointers_.end()) return;
    // Erased before the handlers run, so held() no longer counts this pointer while they do.
    pointers_.erase(it);
    Ref<Button> self(this);
    sendToObject(e, false);
    // The up handlers may have hidden or destroyed the button.
    if (self && isActiveAndEnabled() && interactable && screenRect().contains(e.position)) run();
}

void Button::pointerCancel(int pointerId) {
    std::erase_if(pointers_, [&](const Held& h) { return h.id == pointerId; });
}

void Button::onDisable() {
    pointers_.clear();
}

void Button::sendToObject(const PointerEvent& e, bool down) {
    // Handlers may add or remove components: walk a snapshot of safe handles.
    std::vector<Ref<Component>> targets;
    for (const auto& c : gameObject().components()) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        // An earlier handler may have destroyed or disabled this component, so each is checked
        // just before its call.
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (down) {
            c->onPointerDown(e);
        } else {
            c->onPointerUp(e);
        }
    }
}
