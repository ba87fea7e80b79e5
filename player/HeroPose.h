#pragma once
// Poses the maze hero's figure from how it moves: the legs and the free arm swing in a walk
// cycle whose pace follows the ground covered (a stride every strideLength world units, or
// stepping on the spot while it turns), the figure bobs a little each step and leans into a
// turn. Standing still, the limbs settle to rest.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "visuals/LimbRig.h"

class HeroPose : public Component {
public:
    Ref<GameObject> figure;  // the posed child; the limbs' joints are below it
    LimbRig limbs;
    float strideLength = 1.2f;  // world units a whole stride (two steps) covers
    float fullSpeed = 2.0f;     // world units per second at which the swing is whole
    float turnStride = 0.4f;    // how far the limbs swing turning on the spot at full rate
    float bobHeight = 0.035f;   // world units, each step
    float turnLean = 6.0f;      // degrees into a turn at full rate

    float stride() const { return stride_; }

    void start() override;
    void lateUpdate() override;

private:
    glm::vec3 lastPosition_{0.0f};
    float lastYaw_ = 0.0f;
    float phase_ = 0.0f;
    float stride_ = 0.0f;
    float turn_ = 0.0f;
};
