/*
 * Works out every joint's angles afresh from its rest pose, so nothing builds up between frames.
 */
#include "visuals/LimbRig.h"

#include <cmath>

#include "platform/core/GameObject.h"

LimbRig::Limb& LimbRig::add(GameObject& joint, const glm::vec3& rest) {
    joint.transform().setLocalEulerAngles(rest);
    limbs_.push_back({Ref<GameObject>(joint), rest});
    // Tune the limb before the next add, which may move the vector's elements and leave this
    // reference dangling.
    return limbs_.back();
}

void LimbRig::pose(float stridePhase, float stride, float windup, float strike) const {
    constexpr float kTau = 6.2831853f;
    for (const Limb& l : limbs_) {
        GameObject* j = l.joint.get();
        if (!j) continue;
        float s = std::sin(stridePhase + l.phase * kTau) * stride;
        j->transform().setLocalEulerAngles(l.rest + l.swing * s + l.windup * windup +
                                           l.strike * strike);
    }
}
