#pragma once
// Poses a monster's body (a child object) from its animator's state: a slow bob while
// standing ("idle" 0), a quick bounce and a forward lean while chasing, a lunge and squash
// on a strike. Each kind gives its own amounts, so a slime squashes and a bat flutters.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Animator;

class MonsterPose : public Component {
public:
    Ref<GameObject> body;
    float hover = 0.0f;       // height the body floats at (ghosts, bats)
    float bobHeight = 0.05f;  // idle bob
    float runBounce = 0.12f;  // bounce height while chasing
    float runRate = 2.5f;     // bounces per second
    float squash = 0.15f;     // scale change on a bounce or strike
    float lean = 12.0f;       // degrees forward while chasing

    void start() override;
    void lateUpdate() override;

private:
    Ref<Animator> animator_;
    glm::vec3 restScale_{1.0f};
    float clock_ = 0.0f;
};
