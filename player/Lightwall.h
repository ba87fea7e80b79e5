#pragma once
// A wall light with its own random reach and brightness, drawn when it is created.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Light;

class Lightwall : public Component {
public:
    static constexpr float kMinRange = 2.0f, kMaxRange = 5.5f;
    static constexpr float kMinIntensity = 0.35f, kMaxIntensity = 0.65f;

    void awake() override;

private:
    Ref<Light> l;
};
