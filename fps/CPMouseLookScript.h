#pragma once
// The first-person look component on the body: finds the main camera, keeps the look angles
// the gun follows and kicks (degrees; nothing here changes them), the head-bob timer while
// the body moves, and the look sensitivity in force (aiming or not).
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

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
    float topAngleView = 60.0f;
    float bottomAngleView = -45.0f;
    Ref<GameObject> weapon;

    void awake() override;
    void update() override;
    void fixedUpdate() override;

    void HeadMovement();
};
