#pragma once
// The first-person look component on the body: finds the main camera and drives the view.
// The look angles are degrees: yaw Y (the body's turn, positive to the right, not wrapped,
// so it counts whole turns) and pitch X (the camera's tilt on the body, positive down,
// held within bottomAngleView..topAngleView). Every frame the player's aim takes the body's
// own turns (its tank controls) and the look drag (touch or mouse, on the look area); the
// wanted angles are that aim plus a recoil kick that the gun takes off them and that
// settles back in about recoilRecoverTime; the current angles follow the wanted ones in
// about lookSmoothTime and are put on the body and the camera, where the gun reads them.
// Also keeps the head-bob timer while the body moves and the look sensitivity in force.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class FpsTouchControls;
class PlayerMovementScript;

class CPMouseLookScript : public Component {
public:
    Ref<GameObject> myCamera;  // the object tagged "MainCamera", found at creation
    float timer = 0.0f;
    int int_timer = 0;
    float zRotation = 0.0f;
    float wantedZ = 0.0f;
    float timeSpeed = 2.0f;       // head-bob timer rate per second
    float timerToRotateZ = 0.0f;  // rate the tilt follows its target (0: it stays)
    float mouseSensitvity = 0.0f;
    float mouseSensitvity_notAiming = 300.0f;
    float mouseSensitvity_aiming = 50.0f;
    float yRotationSpeed = 0.0f;
    float xCameraSpeed = 0.0f;
    float wantedYRotation = 0.0f;
    float currentYRotation = 0.0f;
    float wantedCameraXRotation = 0.0f;
    float currentCameraXRotation = 0.0f;
    float topAngleView = 60.0f;      // lowest pitch (looking down), degrees
    float bottomAngleView = -45.0f;  // highest pitch (looking up), degrees
    Ref<GameObject> weapon;

    // Settings of the view.
    float lookDegreesPerUnit = 0.2f;  // turn per canvas unit of look drag, not aiming
    float lookSmoothTime = 0.03f;     // seconds
    float recoilRecoverTime = 0.2f;   // seconds

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void reportState(StateReport& report) const override;

    void HeadMovement();
    // Turns the player's aim by (yaw, pitch) degrees: the look input's way in.
    void turnAim(glm::vec2 degrees);
    // The recoil part of the wanted angles (yaw, pitch), degrees.
    glm::vec2 recoilKick() const { return {kickYaw_, kickPitch_}; }

private:
    void takeBodyTurn();
    void followWanted(float dt);
    void applyView();
    float bodyYaw() const;

    Ref<PlayerMovementScript> body_;
    Ref<FpsTouchControls> touch_;
    float aimYaw_ = 0.0f, aimPitch_ = 0.0f;
    float kickYaw_ = 0.0f, kickPitch_ = 0.0f;
    float kickYawVelocity_ = 0.0f, kickPitchVelocity_ = 0.0f;
    float yawVelocity_ = 0.0f, pitchVelocity_ = 0.0f;
    float lastWantedYaw_ = 0.0f, lastWantedPitch_ = 0.0f;
};
