#pragma once
// The first-person rig's touch controls, found in the scene by the look, the gun and the
// inventory: a look area (drags on it turn the view) and the buttons AIM (held), RELOAD,
// MELEE, SPRINT and NEXT (weapon). The group of buttons is shown only for touch play (a
// touch screen is present, or the last input came from a finger); the look area stays, so a
// mouse drag looks too.
#include <glm/glm.hpp>

#include "fps/TouchKey.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/DragArea.h"

class Scene;

class FpsTouchControls : public Component {
public:
    Ref<DragArea> lookArea;
    Ref<TouchKey> aim, reload, melee, sprint, nextWeapon;
    Ref<GameObject> touchOnly;  // shown for touch play only

    // The first in the scene, or null.
    static FpsTouchControls* find(Scene& scene);

    bool aimHeld() const { return aim && aim->held(); }
    bool reloadPressed() const { return reload && reload->pressedThisFrame(); }
    bool meleePressed() const { return melee && melee->pressedThisFrame(); }
    bool sprintPressed() const { return sprint && sprint->pressedThisFrame(); }
    bool nextWeaponPressed() const { return nextWeapon && nextWeapon->pressedThisFrame(); }
    // This frame's look drag in canvas units (+x right, +y down).
    glm::vec2 lookDrag() const { return lookArea ? lookArea->delta() : glm::vec2(0.0f); }
    bool shown() const { return touchOnly && touchOnly->activeSelf(); }

    void start() override { showForInput(); }
    void update() override { showForInput(); }
    void reportState(StateReport& report) const override;

private:
    void showForInput();
};
