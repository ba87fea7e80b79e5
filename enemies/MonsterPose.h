#pragma once
// Poses a monster's body (a child object) and its limbs from its animator's state and its
// strike timer, so each kind moves like a creature:
//   standing ("idle" 0)  a slow bob; limbs at rest, or still beating (idleStride: a bat's
//                        wings never stop);
//   chasing  ("idle" 1)  a stride: the limbs swing runRate times a second, the body bounces
//                        each step, stretches and leans into the run;
//   striking ("idle" 2)  over the last windupSeconds before the blow lands (EnemyControl's
//                        strike timer running out) the monster winds up: leans back, rises
//                        or crouches and lifts its limbs into the wind-up pose; when the blow
//                        lands it lunges forward into the strike pose and settles back.
// Each kind gives its own amounts, so a slime squashes, a bat flutters and a boss stomps.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "visuals/LimbRig.h"

class Animator;
class EnemyControl;

class MonsterPose : public Component {
public:
    Ref<GameObject> body;
    LimbRig limbs;
    float hover = 0.0f;       // height the body floats at (ghosts, bats)
    float bobHeight = 0.05f;  // idle bob
    float runBounce = 0.12f;  // bounce height while chasing
    float runRate = 2.5f;     // strides per second while chasing
    float idleRate = 0.6f;    // strides per second while standing
    float idleStride = 0.0f;  // how far limbs swing while standing (0 at rest, 1 full)
    float squash = 0.15f;     // scale change on a bounce or a blow
    float lean = 12.0f;       // degrees forward while chasing
    float windupSeconds = 0.45f;
    float windupLean = 10.0f;    // degrees back at the height of the wind-up
    float windupRise = 0.0f;     // world units up (a bat or a ghost rears up)
    float windupCrouch = 0.0f;   // how much flatter (a slime gathers itself)
    float lunge = 0.35f;         // world units forward as the blow lands
    float strikeSeconds = 0.3f;  // the blow's pose fades over this long

    // How far into the wind-up (0..1) and the blow (1 as it lands, then falling to 0).
    float windup() const { return windup_; }
    float strike() const { return strike_; }

    void start() override;
    void lateUpdate() override;

private:
    void followStrikeTimer(bool striking, float dt);

    Ref<Animator> animator_;
    Ref<EnemyControl> enemy_;
    glm::vec3 restScale_{1.0f};
    float clock_ = 0.0f;
    float windup_ = 0.0f;
    float strike_ = 0.0f;
    float lastTimer_ = 0.0f;
};
