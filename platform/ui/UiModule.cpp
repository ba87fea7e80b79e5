/*
 * Lays the interface out afresh for each draw and each hit test, so both work from rects found the
 * same way, a held button's shrinking included. Drawing walks the resulting list forwards and hit
 * tests walk it backwards, which makes the last element drawn the first one hit. Between events
 * the module itself remembers only which control holds each pointer and where that pointer went
 * down; a press that finds a control fills both maps and an up clears both entries.
 */
#include "platform/ui/UiModule.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Draw2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/LoadingCurtain.h"
#include "platform/ui/Modal.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/WorldLabel.h"

namespace {
// Shrinks a held button's rect about its centre.
ScreenRect pressedRect(const ScreenRect& r, float s) {
    // At s = 0.9 a rect 100 wide moves right by 5 and becomes 90 wide, so its centre stays put.
    return {r.x + r.width * (1.0f - s) * 0.5f, r.y + r.height * (1.0f - s) * 0.5f, r.width * s,
            r.height * s};
}

// Lays out an object and its subtree inside parentRect; elements in drawing order. A modal
// other than seen (the top one) is skipped with everything below it.
void layoutTree(GameObject& object, const ScreenRect& parentRect, float scale, const Modal* seen,
                std::vector<UiModule::Placed>& out) {
    if (!object.activeInHierarchy() || object.isDestroyMarked()) return;
    ScreenRect rect = parentRect;
    const UiRect* own = nullptr;
    const Button* held = nullptr;
    // Marks where this object's elements start in the list. They go in with empty rects, filled in
    // after the loop, because a UiRect or a held button may come later among the components than
    // the elements it affects.
    size_t first = out.size();
    for (const auto& c : object.components()) {
        Component* raw = c.get();
        if (auto* canvas = dynamic_cast<Canvas*>(raw)) {
            rect = canvas->screenRect();
            scale = canvas->scaleFactor();
        } else if (auto* r = dynamic_cast<UiRect*>(raw)) {
            own = r;
        } else if (auto* m = dynamic_cast<Modal*>(raw); m && m != seen && m->enabled()) {
            // Elements that stood before the Modal on this object are already in the list, so they
            // are cut off again; returning here leaves out the children.
            out.resize(first);
            return;
        } else if (auto* e = dynamic_cast<UiElement*>(raw); e && e->enabled()) {
            out.push_back({e, {}, 0.0f});
            if (auto* b = dynamic_cast<Button*>(e); b && b->held()) held = b;
        }
    }
    // Without a UiRect the object covers the whole of its parent's rect, or the canvas's rect if
    // it has a Canvas.
    if (own) rect = own->layout(parentRect, scale);
    if (held && held->pressedScale != 1.0f) {
        rect = pressedRect(rect, held->pressedScale);
        // The scale shrinks with the rect so that sizes in canvas units below follow it: a scale
        // of 2 at 0.9 becomes 1.8.
        scale *= held->pressedScale;
    }
    for (size_t i = first; i < out.size(); ++i) {
        out[i].rect = rect;
        out[i].scale = scale;
    }
    for (Transform* child : object.transform().children()) {
        layoutTree(child->gameObject(), rect, scale, seen, out);
    }
}

// A canvas below another one is reached by the outer one's walk; counting it as a root as well
// would draw it twice.
bool isRootCanvas(const Canvas& c) {
    const Transform* p = c.transform().parent();
    return !p || !p->gameObject().getComponentInParent<Canvas>();
}

UiControl* controlAbove(GameObject& object) {
    for (Transform* t = &object.transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            auto* control = dynamic_cast<UiControl*>(c.get());
            // Disabled controls are passed over, but one that is not interactable is still
            // returned. The press then stops at it in dispatch instead of reaching a control
            // further up.
            if (control && control->isActiveAndEnabled()) return control;
        }
    }
    return nullptr;
}

const UiModule::Placed* topmostAt(const std::vector<UiModule::Placed>& placed, glm::vec2 point) {
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
        if (it->element->raycastTarget && it->rect.contains(point)) return &*it;
    }
    return nullptr;
}
}  // namespace

std::vector<UiModule::Placed> UiModule::layout(Scene& scene) {
    std::vector<Canvas*> roots;
    for (Canvas* c : Canvas::inScene(scene)) {
        if (c->isActiveAndEnabled() && isRootCanvas(*c)) roots.push_back(c);
    }
    // The sort is stable, so canvases with equal sortOrder keep the order in which they were found
    // and do not swap between frames.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    std::vector<Placed> out;
    const Modal* seen = Modal::top(scene);
    for (Canvas* c : roots) {
        glm::vec2 s = Draw2D::screenSize();
        layoutTree(c->gameObject(), {0, 0, s.x, s.y}, 1.0f, seen, out);
    }
    return out;
}

UiElement* UiModule::elementAt(Scene& scene, glm::vec2 point) {
    std::vector<Placed> placed = layout(scene);
    const Placed* hit = topmostAt(placed, point);
    return hit ? hit->element : nullptr;
}

UiControl* UiModule::controlAt(Scene& scene, glm::vec2 point) {
    UiElement* hit = elementAt(scene, point);
    return hit ? controlAbove(hit->gameObject()) : nullptr;
}

Button* UiModule::findButton(Scene& scene, std::string_view operation,
                             std::optional<int> argument) {
    std::vector<Placed> placed = layout(scene);
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
        auto* b = dynamic_cast<Button*>(it->element);
        if (!b || !b->interactable || b->operation != operation) continue;
        if (argument && b->argument != argument) continue;
        return b;
    }
    return nullptr;
}

void UiModule::drawCanvases(Scene& scene) {
    std::vector<Placed> placed = layout(scene);
    // The two loops must stay apart: the bake between them needs the wishes of the whole list, and
    // drawing needs the bake done.
    for (const Placed& p : placed) p.element->prepare(p.rect, p.scale);
    Font::bakeWanted();  // a screen's first frame bakes its text sizes side by side
    for (const Placed& p : placed) p.element->draw(p.rect, p.scale);
}

void UiModule::pollEvents() {
    Draw2D::clear();
}

void UiModule::beforeUpdate(Scene& scene) {
    // Controls may react by injecting more input; dispatch a copy of this frame's events.
    std::vector<PointerInput> events = Input::pointerEvents();
    for (const PointerInput& e : events) dispatch(scene, e);
}

void UiModule::dispatch(Scene& scene, const PointerInput& event) {
    PointerEvent pe{event.id, event.position};
    auto it = captured_.find(event.id);
    UiControl* holder = it == captured_.end() ? nullptr : it->second.get();
    // Checked at each event, so a control hidden in mid-press gets a cancel in place of the move
    // or up.
    if (holder && !holder->isActiveAndEnabled()) {
        holder->pointerCancel(event.id);
        holder = nullptr;
    }
    switch (event.phase) {
        case PointerPhase::Down: {
            if (holder) holder->pointerCancel(event.id);  // a second down without an up
            // Erased before the search, so a press that finds no control leaves no earlier holder
            // behind.
            captured_.erase(event.id);
            UiControl* target = controlAt(scene, event.position);
            if (!target || !target->interactable) return;
            // The capture is recorded before the callback, so captured() already names this
            // control while pointerDown runs.
            captured_[event.id] = Ref<UiControl>(target);
            downAt_[event.id] = event.position;
            target->pointerDown(pe);
            return;
        }
        case PointerPhase::Move:
            if (holder) holder = handOverDrag(*holder, pe);
            if (holder) holder->pointerMove(pe);
            return;
        case PointerPhase::Up:
            // Released before the callback: if pointerUp leads to cancelAll, this control is not
            // sent a cancel on top of its up.
            captured_.erase(event.id);
            downAt_.erase(event.id);
            if (holder) holder->pointerUp(pe);
            return;
    }
}

UiControl* UiModule::handOverDrag(UiControl& holder, const PointerEvent& e) {
    if (holder.takesDrags()) return &holder;
    UiControl* taker = nullptr;
    // The search starts at the parent and takes the nearest active control that wants drags.
    for (Transform* t = holder.transform().parent(); t && !taker; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            auto* control = dynamic_cast<UiControl*>(c.get());
            if (control && control->takesDrags() && control->isActiveAndEnabled()) {
                taker = control;
                break;
            }
        }
    }
    auto down = downAt_.find(e.pointerId);
    if (!taker || down == downAt_.end()) return &holder;
    glm::vec2 moved = e.position - down->second;
    float threshold = kDragThreshold * UiRect::scaleOf(holder.gameObject());
    // The move must reach the threshold sideways and be no steeper than diagonal. At a scale of 2
    // the threshold is 28 pixels: a move of (30, 10) is handed over, while (30, 40) stays with the
    // holder.
    if (std::abs(moved.x) < threshold || std::abs(moved.x) < std::abs(moved.y)) return &holder;
    holder.pointerCancel(e.pointerId);
    captured_[e.pointerId] = Ref<UiControl>(taker);
    // The taker is pressed at the point where the pointer first went down, and dispatch then sends
    // it the current move, so the distance covered before the handover still counts.
    taker->pointerDown({e.pointerId, down->second});
    return taker;
}

UiControl* UiModule::captured(int pointerId) const {
    auto it = captured_.find(pointerId);
    return it == captured_.end() ? nullptr : it->second.get();
}

UiModule::UiModule() {
    // The curtain is reached through static calls and not held by the module, so it is reset at
    // both ends of the module's life to carry nothing over to the next.
    LoadingCurtain::reset();
}

UiModule::~UiModule() {
    LoadingCurtain::reset();
}

void UiModule::render(Scene& scene) {
    WorldLabel::drawAll(scene);  // in the world, so below the canvases
    drawCanvases(scene);
    // Drawn last so that it lies over the labels and canvases.
    LoadingCurtain::draw(Time::unscaledDeltaTime());
}

void UiModule::cancelAll() {
    for (auto& [id, ref] : captured_) {
        // A control that no longer exists gives null here and needs no cancel.
        if (UiControl* c = ref.get()) c->pointerCancel(id);
    }
    captured_.clear();
}

void UiModule::sceneLoaded(Scene&) {
    // Forgets the holders without calling them; the cancels are sent by sceneUnloading.
    captured_.clear();
}

void UiModule::sceneUnloading(Scene& scene) {
    // The curtain takes its picture first, while the scene is as it was before any control reacts
    // to its cancel.
    LoadingCurtain::capture(scene);
    cancelAll();
}
