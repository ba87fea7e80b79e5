#pragma once
// The moving joints of a figure built from primitives (hips, shoulders, wings, a ghost's
// tails): each joint object turns about itself from a rest pose, by a swing in time with the
// figure's stride and by two poses blended in, a wind-up and a strike. A limb hangs from its
// joint, so turning the joint swings the limb. Angles are Euler degrees (Transform's order).
//   rig.pose(stridePhase, stride, windup, strike);   // once a frame, after moving
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Ref.h"

class GameObject;

class LimbRig {
public:
    struct Limb {
        Ref<GameObject> joint;
        glm::vec3 rest{0.0f};    // the joint's own rotation at rest
        glm::vec3 swing{0.0f};   // added at the peak of the stride, its negative half a stride on
        float phase = 0.0f;      // in strides: 0.5 swings opposite to 0
        glm::vec3 windup{0.0f};  // added at the height of a wind-up
        glm::vec3 strike{0.0f};  // added as the blow lands
    };

    // Adds a limb on joint; returns it to be tuned.
    Limb& add(GameObject& joint, const glm::vec3& rest = glm::vec3(0.0f));
    const std::vector<Limb>& limbs() const { return limbs_; }
    bool empty() const { return limbs_.empty(); }

    // stridePhase: radians through the stride cycle; stride: 0 (still) to 1 (full swing);
    // windup and strike: 0 to 1, how far each pose is blended in.
    void pose(float stridePhase, float stride, float windup, float strike) const;

private:
    std::vector<Limb> limbs_;
};
