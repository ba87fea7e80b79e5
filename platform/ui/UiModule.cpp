#include "platform/ui/UiModule.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Draw2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/WorldLabel.h"

namespace {
void collect(GameObject& object, std::vector<UiElement*>& out) {
    if (!object.activeInHierarchy()) return;
    for (const auto& c : object.components()) {
        auto* e = dynamic_cast<UiElement*>(c.get());
        if (e && e->enabled() && !object.isDestroyMarked()) out.push_back(e);
    }
    for (Transform* child : object.transform().children()) collect(child->gameObject(), out);
}

bool isRootCanvas(const Canvas& c) {
    const Transform* p = c.transform().parent();
    return !p || !p->gameObject().getComponentInParent<Canvas>();
}

UiControl* controlAbove(GameObject& object) {
    for (Transform* t = &object.transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            auto* control = dynamic_cast<UiControl*>(c.get());
            if (control && control->isActiveAndEnabled()) return control;
        }
    }
    return nullptr;
}
}  // namespace

std::vector<UiElement*> UiModule::drawOrder(Scene& scene) {
    std::vector<Canvas*> roots;
    for (Canvas* c : scene.findObjectsOfType<Canvas>()) {
        if (c->enabled() && isRootCanvas(*c)) roots.push_back(c);
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    std::vector<UiElement*> out;
    for (Canvas* c : roots) collect(c->gameObject(), out);
    return out;
}

UiElement* UiModule::elementAt(Scene& scene, glm::vec2 point) {
    std::vector<UiElement*> order = drawOrder(scene);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if ((*it)->raycastTarget && (*it)->screenRect().contains(point)) return *it;
    }
    return nullptr;
}

UiControl* UiModule::controlAt(Scene& scene, glm::vec2 point) {
    UiElement* hit = elementAt(scene, point);
    return hit ? controlAbove(hit->gameObject()) : nullptr;
}

Button* UiModule::findButton(Scene& scene, std::string_view operation,
                             std::optional<int> argument) {
    std::vector<UiElement*> order = drawOrder(scene);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto* b = dynamic_cast<Button*>(*it);
        if (!b || !b->interactable || b->operation != operation) continue;
        if (argument && b->argument != argument) continue;
        return b;
    }
    return nullptr;
}

void UiModule::drawCanvases(Scene& scene) {
    for (UiElement* e : drawOrder(scene))
        e->draw(e->screenRect(), UiRect::scaleOf(e->gameObject()));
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
    if (holder && !holder->isActiveAndEnabled()) {
        holder->pointerCancel(event.id);
        holder = nullptr;
    }
    switch (event.phase) {
        case PointerPhase::Down: {
            if (holder) holder->pointerCancel(event.id);  // a second down without an up
            captured_.erase(event.id);
            UiControl* target = controlAt(scene, event.position);
            if (!target || !target->interactable) return;
            captured_[event.id] = Ref<UiControl>(target);
            target->pointerDown(pe);
            return;
        }
        case PointerPhase::Move:
            if (holder) holder->pointerMove(pe);
            return;
        case PointerPhase::Up:
            captured_.erase(event.id);
            if (holder) holder->pointerUp(pe);
            return;
    }
}

UiControl* UiModule::captured(int pointerId) const {
    auto it = captured_.find(pointerId);
    return it == captured_.end() ? nullptr : it->second.get();
}

void UiModule::render(Scene& scene) {
    WorldLabel::drawAll(scene);  // in the world, so below the canvases
    drawCanvases(scene);
}

void UiModule::cancelAll() {
    for (auto& [id, ref] : captured_) {
        if (UiControl* c = ref.get()) c->pointerCancel(id);
    }
    captured_.clear();
}

void UiModule::sceneLoaded(Scene&) {
    captured_.clear();
}

void UiModule::sceneUnloading(Scene&) {
    cancelAll();
}
