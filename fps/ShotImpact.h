#pragma once
// On an effect that a shot leaves where it strikes: when created, makes the target dummy it
// struck react. The effect faces out of the struck surface (its forward is the surface's
// normal), so the shot went along its back.
#include "platform/core/Component.h"

class ShotImpact : public Component {
public:
    float reach = 0.1f;  // units around the effect where the struck collider is looked for

    void awake() override;
};
