#include "fps/CPMouseLookScript.h"

#include <cmath>

#include "fps/FpsInput.h"
#include "fps/FpsMath.h"
#include "fps/PlayerMovementScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "vocab/Tags.h"

void CPMouseLookScript::awake() {
    myCamera = Ref<GameObject>(scene().findWithTag(tag::kMainCamera));
    if (!myCamera)
        Log::warning("fps", "no object tagged \"MainCamera\" for the look", &gameObject());
}

void CPMouseLookScript::update() {
    if (Input::getKeyDown("L")) Log::info("fps", "pointer locked", &gameObject());
    PlayerMovementScript* body = gameObject().getComponent<PlayerMovementScript>();
    if (body && body->currentSpeed > PlayerMovementScript::kMovingSpeed) HeadMovement();
}

void CPMouseLookScript::HeadMovement() {
    const float dt = Time::deltaTime();
    timer += timeSpeed * dt;
    // Nearest integer, halves to the even neighbour.
    int_timer = static_cast<int>(std::nearbyint(timer));
    wantedZ = (int_timer % 2 != 0) ? 1.0f : -1.0f;
    zRotation = fpsmath::lerp(zRotation, wantedZ, dt * timerToRotateZ);
}

void CPMouseLookScript::fixedUpdate() {
    mouseSensitvity =
        fpsinput::buttonAxis("Fire2") == 0.0f ? mouseSensitvity_notAiming : mouseSensitvity_aiming;
}
