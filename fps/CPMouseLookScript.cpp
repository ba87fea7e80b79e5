/*
 * Eases the body's yaw and the camera's pitch towards the player's aim. Each update first takes in
 * the body's own turns, then reads whatever else changed the wanted angles as recoil, adds the
 * drag to the aim, and finally rebuilds, smooths and applies the angles. lastWantedYaw_ and
 * lastWantedPitch_ make this work: they hold the wanted angles as last written here, so code in
 * this class that moves a wanted angle must move its partner too.
 */
#include "fps/CPMouseLookScript.h"

#include <algorithm>
#include <cmath>

#include "fps/FpsInput.h"
#include "fps/FpsMath.h"
#include "fps/FpsTouchControls.h"
#include "fps/PlayerMovementScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/StateReport.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "vocab/Tags.h"

namespace {
// An angle brought into (-180, 180].
float signedDegrees(float d) {
    // 350 becomes -10, so a camera tilted slightly up is not taken for one far past the lower
    // limit; -180 becomes 180.
    d = std::fmod(d, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}
}  // namespace

void CPMouseLookScript::awake() {
    myCamera = Ref<GameObject>(scene().findWithTag(tag::kMainCamera));
    if (!myCamera)
        Log::warning("fps", "no object tagged \"MainCamera\" for the look", &gameObject());
}

void CPMouseLookScript::start() {
    body_ = Ref<PlayerMovementScript>(gameObject().getComponent<PlayerMovementScript>());
    touch_ = Ref<FpsTouchControls>(FpsTouchControls::find(scene()));
    // The yaw read next already contains these turns, so keeping them would count them twice.
    if (PlayerMovementScript* body = body_.get()) body->takeTurn();  // turns before play
    aimYaw_ = currentYRotation = wantedYRotation = lastWantedYaw_ = bodyYaw();
    float pitch = 0.0f;
    if (GameObject* cam = myCamera.get())
        pitch = signedDegrees(cam->transform().localEulerAngles().x);
    aimPitch_ = currentCameraXRotation = wantedCameraXRotation = lastWantedPitch_ = pitch;
}

float CPMouseLookScript::bodyYaw() const {
    return transform().eulerAngles().y;
}

void CPMouseLookScript::update() {
    if (Input::getKeyDown("L")) Log::info("fps", "pointer locked", &gameObject());
    const float dt = Time::deltaTime();
    takeBodyTurn();
    // What the gun took off the wanted angles since the last frame is recoil.
    kickYaw_ += wantedYRotation - lastWantedYaw_;
    kickPitch_ += wantedCameraXRotation - lastWantedPitch_;
    if (FpsTouchControls* touch = touch_.get()) {
        // While aiming this is 50 / 300, so a unit of drag turns about 0.033 degrees instead of
        // 0.2. Before the first fixedUpdate the sensitivity is 0 and the ratio falls back to 1.
        const float ratio = mouseSensitvity > 0.0f && mouseSensitvity_notAiming > 0.0f
                                ? mouseSensitvity / mouseSensitvity_notAiming
                                : 1.0f;
        turnAim(touch->lookDrag() * lookDegreesPerUnit * ratio);
    }
    followWanted(dt);
    applyView();
    PlayerMovementScript* body = body_.get();
    if (body && body->currentSpeed > PlayerMovementScript::kMovingSpeed) HeadMovement();
}

void CPMouseLookScript::turnAim(glm::vec2 degrees) {
    aimYaw_ += degrees.x;
    // Clamping the stored aim drops any overshoot, so a drag back from the limit acts at once.
    aimPitch_ = std::clamp(aimPitch_ + degrees.y, bottomAngleView, topAngleView);
}

void CPMouseLookScript::takeBodyTurn() {
    // The body's tank turns since the last frame turn the aim and the view alike.
    PlayerMovementScript* body = body_.get();
    const float turned = body ? body->takeTurn() : 0.0f;
    aimYaw_ += turned;
    wantedYRotation += turned;
    lastWantedYaw_ += turned;
    // Without this the view would ease after the turn, and applyView, which writes an absolute
    // yaw, would undo part of it.
    currentYRotation += turned;
}

void CPMouseLookScript::followWanted(float dt) {
    kickYaw_ = fpsmath::smoothDamp(kickYaw_, 0.0f, kickYawVelocity_, recoilRecoverTime, dt);
    kickPitch_ = fpsmath::smoothDamp(kickPitch_, 0.0f, kickPitchVelocity_, recoilRecoverTime, dt);
    wantedYRotation = aimYaw_ + kickYaw_;
    wantedCameraXRotation = std::clamp(aimPitch_ + kickPitch_, bottomAngleView, topAngleView);
    // Saved after the clamp, so a pitch cut off at a limit does not come back as recoil in the
    // next frame.
    lastWantedYaw_ = wantedYRotation;
    lastWantedPitch_ = wantedCameraXRotation;
    currentYRotation =
        fpsmath::smoothDamp(currentYRotation, wantedYRotation, yawVelocity_, lookSmoothTime, dt);
    currentCameraXRotation = fpsmath::smoothDamp(currentCameraXRotation, wantedCameraXRotation,
                                                 pitchVelocity_, lookSmoothTime, dt);
}

void CPMouseLookScript::applyView() {
    transform().setRotation(Transform::fromEuler({0.0f, currentYRotation, 0.0f}));
    if (GameObject* cam = myCamera.get())
        cam->transform().setLocalEulerAngles({currentCameraXRotation, 0.0f, 0.0f});
}

void CPMouseLookScript::HeadMovement() {
    const float dt = Time::deltaTime();
    timer += timeSpeed * dt;
    // Nearest integer, halves to the even neighbour.
    int_timer = static_cast<int>(std::nearbyint(timer));
    // At 2 per second the rounded timer changes every 0.5 s, swinging the target between 1 and -1.
    wantedZ = (int_timer % 2 != 0) ? 1.0f : -1.0f;
    zRotation = fpsmath::lerp(zRotation, wantedZ, dt * timerToRotateZ);
}

void CPMouseLookScript::fixedUpdate() {
    mouseSensitvity =
        fpsinput::aimHeld(touch_.get()) ? mouseSensitvity_aiming : mouseSensitvity_notAiming;
}

void CPMouseLookScript::reportState(StateReport& report) const {
    ReportSection& s = report.section("CPMouseLookScript");
    s.add("currentYRotation", currentYRotation);
    s.add("currentCameraXRotation", currentCameraXRotation);
}
