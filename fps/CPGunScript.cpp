/*
 * Runs a first-person weapon in three beats: update reads input, places the gun, fires and steers
 * sprint and crosshair spread; fixedUpdate settles the hand-state flags, rotation lag and aim
 * blend; onGUI draws the results. Reload and melee are coroutines that raise an animator flag
 * briefly; the state the hands then enter is read back as reloading and meeleAttack, which gate
 * later actions. Shots add recoil offsets that placement applies to the gun and eases back to
 * zero. awake has to come first, since it finds the player, cameras and controls the rest relies
 * on.
 */
#include "fps/CPGunScript.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "fps/FpsInput.h"
#include "fps/FpsMath.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/StateReport.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Draw2D.h"
#include "platform/ui/Gui.h"
#include "vocab/Tags.h"
#include "weapons/GunKit.h"

namespace {
constexpr int kSprintMode = 5;  // the speed mode that blocks shots and the reload key
constexpr float kReloadFlagSeconds = 0.5f;
constexpr float kMeleeFlagSeconds = 0.1f;
constexpr float kRotationLagRate = 5.0f;
// Crosshair spreads, x sideways and y up and down: the first is added per shot, the second per
// second of movement, and the last two are upper limits.
const glm::vec2 kShotSpread{6.0f, 12.0f};
const glm::vec2 kMoveSpreadRate{20.0f, 40.0f};
const glm::vec2 kWalkSpreadCap{10.0f, 20.0f};
const glm::vec2 kSprintSpreadCap{20.0f, 40.0f};

std::string formatRounds(float value) {
    std::ostringstream out;
    out << value;  // whole values without a decimal point
    return out.str();
}

glm::vec2 clampSpread(glm::vec2 v, glm::vec2 cap) {
    return {std::clamp(v.x, 0.0f, cap.x), std::clamp(v.y, 0.0f, cap.y)};
}
}  // namespace

// The lookups form a chain: the look script comes from the player, the main camera object from the
// look script, and the camera component from that object, so their order matters. A missing link
// leaves the later references empty, and the methods using them skip their work.
void CPGunScript::awake() {
    GameObject* playerObject = scene().findWithTag(tag::kPlayer);
    if (playerObject) {
        mls = Ref<CPMouseLookScript>(playerObject->getComponent<CPMouseLookScript>());
        player = Ref<GameObject>(playerObject);
    }
    if (CPMouseLookScript* look = mls.get()) mainCamera = look->myCamera;
    if (GameObject* second = scene().findWithTag(tag::kSecondCamera)) {
        secondCamera = Ref<Camera>(second->getComponent<Camera>());
    }
    if (GameObject* cam = mainCamera.get())
        cameraComponent = Ref<Camera>(cam->getComponent<Camera>());
    if (playerObject)
        pmS = Ref<PlayerMovementScript>(playerObject->getComponent<PlayerMovementScript>());
    bulletSpawnPlace = Ref<GameObject>(scene().findWithTag(tag::kBulletSpawn));
    if (Transform* marker = transform().find("hitMarkerSound")) {
        hitMarker = Ref<AudioSource>(marker->gameObject().getComponent<AudioSource>());
    }
    startLook = mouseSensitvity_notAiming;
    startAim = mouseSensitvity_aiming;
    startRun = mouseSensitvity_running;
    // Starting from the current angles keeps the first rotationLag step from seeing a large false
    // turn.
    if (CPMouseLookScript* look = mls.get()) {
        rotationLastY = look->currentYRotation;
        rotationLastX = look->currentCameraXRotation;
    }
    jbt = Ref<JoyButton>(gunkit::findFireButton(scene()));
    touch = Ref<FpsTouchControls>(FpsTouchControls::find(scene()));
    if (!mls || !pmS || !mainCamera) {
        Log::warning("fps",
                     "a first-person gun needs the \"Player\" body with its look and movement",
                     &gameObject());
    }
}

// Without a hands animator the answer is false for any state name.
bool CPGunScript::handsIn(const std::string& state) const {
    const Animator* hands = handsAnimator.get();
    return hands && hands->currentStateName() == state;
}

// animationStep comes before fireInput so that a shot is checked against this frame's reloading
// flag. sprint comes after it, so a shot is judged by the speed mode left from the previous frame.
void CPGunScript::update() {
    animationStep();
    placement();
    fireInput();
    if (fpsinput::meleePressed(touch.get()) && !meeleAttack) startRoutine(AnimationMeeleAttack());
    sprint();
    CrossHairExpansionWhenWalking();
}

void CPGunScript::animationStep() {
    Animator* hands = handsAnimator.get();
    PlayerMovementScript* body = pmS.get();
    if (!hands || !body) return;
    // The flag follows the animator, not the coroutine, so it turns true only once the hands have
    // entered the reload state.
    reloading = handsIn(reloadAnimationName);
    hands->setFloat("walkSpeed", body->currentSpeed);
    hands->setBool("aiming", fpsinput::aimHeld(touch.get()));
    hands->setInteger("maxSpeed", body->maxSpeed);
    if (fpsinput::reloadPressed(touch.get()) && body->maxSpeed < kSprintMode && !reloading &&
        !meeleAttack) {
        startRoutine(Reload_Animation());
    }
}

// Sets the gun at its camera offset plus recoil, then eases the recoil toward zero. The target is
// computed before the easing, so a kick added by fireInput appears at full size in the next frame.
void CPGunScript::placement() {
    GameObject* cam = mainCamera.get();
    if (!cam) return;
    const Transform& c = cam->transform();
    const glm::vec3 target = c.position() - c.right() * (currentGunPosition.x + currentRecoilXPos) +
                             c.up() * (currentGunPosition.y + currentRecoilYPos) +
                             c.forward() * (currentGunPosition.z + currentRecoilZPos);
    const float dt = Time::deltaTime();
    // When time stands still (dt 0) the gun is put right on the target, without smoothing.
    transform().setPosition(
        dt > 0.0f ? fpsmath::smoothDamp(transform().position(), target, velV, 0.0f, dt) : target);
    // Only the sideways and vertical kick go to the body; the backward kick stays with the gun.
    if (PlayerMovementScript* body = pmS.get())
        body->cameraPosition = {currentRecoilXPos, currentRecoilYPos, 0.0f};
    currentRecoilZPos =
        fpsmath::smoothDamp(currentRecoilZPos, 0.0f, velocity_z_recoil, recoilOverTime_z, dt);
    currentRecoilXPos =
        fpsmath::smoothDamp(currentRecoilXPos, 0.0f, velocity_x_recoil, recoilOverTime_x, dt);
    currentRecoilYPos =
        fpsmath::smoothDamp(currentRecoilYPos, 0.0f, velocity_y_recoil, recoilOverTime_y, dt);
}

// isShooting acts as a latch: the press that sets it makes one attempt, and only a release arms
// the next. During a melee swing the latch is frozen, so a button first pressed in the swing and
// still held at its end fires then.
void CPGunScript::fireInput() {
    if (!meeleAttack) {
        const bool pressed = jbt && jbt->Pressed;
        if (!isShooting && pressed) {
            isShooting = true;
            ShootMethod();
        } else if (isShooting && !pressed) {
            isShooting = false;
        }
    }
    // Drains on every frame, in melee too, and goes on below zero. A shot sets it to 1, so at 5
    // rounds per second the gun is ready again after 0.2 s.
    waitTillNextFire -= roundsPerSecond * Time::deltaTime();
}

void CPGunScript::sprint() {
    PlayerMovementScript* body = pmS.get();
    if (!body) return;
    // Forward from the keys or from the on-screen joystick (through the body's input).
    const float forward = std::max(Input::getAxis("Vertical"), body->Vinput);
    // Losing any of these conditions drops the body to walking speed at once, and sprint then
    // needs a new press.
    const bool canSprint = forward > 0.0f && !fpsinput::aimHeld(touch.get()) && !meeleAttack &&
                           fpsinput::buttonAxis("Fire1") == 0.0f;
    if (!canSprint) {
        body->maxSpeed = walkingSpeed;
    } else if (fpsinput::sprintPressed(touch.get())) {
        // With the default speeds, presses go 3, 5, 3; a speed other than walkingSpeed also
        // returns to walking.
        body->maxSpeed = body->maxSpeed == walkingSpeed ? runningSpeed : walkingSpeed;
    }
}

// The melee flag is refreshed before aimBlend reads it. Without a hands animator both flags keep
// their last values.
void CPGunScript::fixedUpdate() {
    rotationLag();
    if (handsAnimator) {
        meeleAttack = handsIn(meeleAnimationName);
        aiming = handsIn(aimingAnimationName);
    }
    aimBlend();
}

void CPGunScript::rotationLag() {
    CPMouseLookScript* look = mls.get();
    if (!look) return;
    const float dt = Time::deltaTime();
    // The turn since the last step has to be taken before the stored angles are overwritten, or it
    // would be zero.
    rotationDeltaY = look->currentYRotation - rotationLastY;
    rotationDeltaX = look->currentCameraXRotation - rotationLastX;
    rotationLastY = look->currentYRotation;
    rotationLastX = look->currentCameraXRotation;
    // Eases toward the latest turn: a step of 0.02 s closes a tenth of the gap.
    angularVelocityY = fpsmath::lerp(angularVelocityY, rotationDeltaY, dt * kRotationLagRate);
    angularVelocityX = fpsmath::lerp(angularVelocityX, rotationDeltaX, dt * kRotationLagRate);
    // The gun's own angles trail the look angles over rotationLagTime, with velocityGunRotate
    // carrying the smoothing speed from step to step. The eased turn is added on top, scaled by
    // forwardRotationAmount.
    gunWeightX = fpsmath::smoothDamp(gunWeightX, look->currentCameraXRotation, velocityGunRotate.x,
                                     rotationLagTime, dt);
    gunWeightY = fpsmath::smoothDamp(gunWeightY, look->currentYRotation, velocityGunRotate.y,
                                     rotationLagTime, dt);
    transform().setRotation(
        Transform::fromEuler({gunWeightX + angularVelocityX * forwardRotationAmount.x,
                              gunWeightY + angularVelocityY * forwardRotationAmount.y, 0.0f}));
}

// Copies either the aiming or the resting set into the working precision and recoil values, which
// RecoilMath reads at the next shot. The gun offset and both zooms share gunAimTime, so they blend
// together. Reloading or melee forces the resting set even while aim is held.
void CPGunScript::aimBlend() {
    const float dt = Time::deltaTime();
    const bool aimOn = fpsinput::aimHeld(touch.get()) && !reloading && !meeleAttack;
    gunPrecision = aimOn ? gunPrecision_aiming : gunPrecision_notAiming;
    recoilAmount_z = aimOn ? recoilAmount_z_ : recoilAmount_z_non;
    recoilAmount_x = aimOn ? recoilAmount_x_ : recoilAmount_x_non;
    recoilAmount_y = aimOn ? recoilAmount_y_ : recoilAmount_y_non;
    currentGunPosition =
        fpsmath::smoothDamp(currentGunPosition, aimOn ? aimPlacePosition : restPlacePosition,
                            gunPosVelocity, gunAimTime, dt);
    if (Camera* cam = cameraComponent.get()) {
        cam->fieldOfView = fpsmath::smoothDamp(
            cam->fieldOfView, aimOn ? cameraZoomRatio_aiming : cameraZoomRatio_notAiming,
            cameraZoomVelocity, gunAimTime, dt);
    }
    if (Camera* cam = secondCamera.get()) {
        cam->fieldOfView = fpsmath::smoothDamp(
            cam->fieldOfView,
            aimOn ? secondCameraZoomRatio_aiming : secondCameraZoomRatio_notAiming,
            secondCameraZoomVelocity, gunAimTime, dt);
    }
}

void CPGunScript::ShootMethod() {
    PlayerMovementScript* body = pmS.get();
    // A refused attempt costs nothing: no round, no cooldown and no recoil.
    if (waitTillNextFire > 0.0f || reloading || !body || body->maxSpeed >= kSprintMode) return;
    // An empty gun turns the press into a reload and leaves the cooldown alone.
    if (bulletsInTheGun <= 0.0f) {
        startRoutine(Reload_Animation());
        return;
    }
    const int k = Random::rangeInt(0, 5);
    // A missing prefab or spawn point only logs a warning; sound, recoil, cooldown and the spent
    // round still follow.
    if (GameObject* spawn = bulletSpawnPlace.get(); bullet && spawn) {
        scene().instantiate(*bullet, spawn->transform().position(), spawn->transform().rotation());
    } else {
        Log::warning("fps", "Missing the bullet prefab", &gameObject());
    }
    // The size check lets a list shorter than the drawn index skip the flash instead of reading
    // past its end.
    if (GameObject* at = muzzelSpawn.get();
        at && static_cast<size_t>(k) < muzzelFlash.size() && muzzelFlash[k]) {
        Transform& t = at->transform();
        const glm::quat rotation = t.rotation() * Transform::fromEuler({0.0f, 0.0f, 90.0f});
        holdFlash = Ref<GameObject>(
            &scene().instantiate(*muzzelFlash[static_cast<size_t>(k)], t.position(), rotation, &t));
    }
    if (AudioSource* shot = shoot_sound_source.get()) {
        shot->play();
    } else {
        Log::warning("fps", "Missing 'Shoot Sound Source'.", &gameObject());
    }
    RecoilMath();
    waitTillNextFire = 1.0f;
    bulletsInTheGun -= 1.0f;
}

void CPGunScript::RecoilMath() {
    const float r1 = Random::value();
    const float r2 = Random::value();
    // The backward kick is fixed, while the other two are random around zero: with recoilAmount_x
    // 0.5 and r1 0.9, the sideways offset changes by -0.2.
    currentRecoilZPos -= recoilAmount_z;
    currentRecoilXPos -= (r1 - 0.5f) * recoilAmount_x;
    currentRecoilYPos -= (r2 - 0.5f) * recoilAmount_y;
    if (CPMouseLookScript* look = mls.get()) {
        // The absolute value makes the pitch kick go one way whatever the sign of the offset,
        // while yaw follows the sideways sign. Both use the whole current offset, including what
        // is left of earlier shots: an offset of 0.1 at precision 200 changes the angle by 20.
        look->wantedCameraXRotation -= std::abs(currentRecoilYPos * gunPrecision);
        look->wantedYRotation -= gunPrecision * currentRecoilXPos;
    }
    // No limit is applied here; CrossHairExpansionWhenWalking clamps the sum later in the same
    // update.
    expandValues_crosshair += kShotSpread;
}

// Moves rounds from the reserve only at the end, so an interrupted reload changes no counts. An
// empty reserve, a full gun or a reload already showing in the hands ends it at once. References
// are fetched again after each wait, since their objects may be gone by then.
Routine CPGunScript::Reload_Animation() {
    if (bulletsIHave <= 0.0f || bulletsInTheGun >= amountOfBulletsPerLoad || reloading) co_return;
    if (AudioSource* sound = reloadSound_source.get()) {
        if (!sound->isPlaying()) sound->play();
    } else {
        Log::warning("fps", "'Reload Sound Source' missing.", &gameObject());
    }
    if (Animator* hands = handsAnimator.get()) hands->setBool("reloading", true);
    co_await waitSeconds(kReloadFlagSeconds);
    if (Animator* hands = handsAnimator.get()) hands->setBool("reloading", false);
    // With reloadChangeBulletsTime 2, the flag takes 0.5 s and this wait the other 1.5 s. At 0.5
    // or less, the transfer comes on the next frame after the flag drops.
    const float rest = reloadChangeBulletsTime - kReloadFlagSeconds;
    if (rest > 0.0f) {
        co_await waitSeconds(rest);
    } else {
        co_await nextFrame();
    }
    PlayerMovementScript* body = pmS.get();
    // Sprinting cancels the reload just as melee does, but both are checked only at this moment; a
    // sprint begun and ended during the waits does not matter.
    if (meeleAttack || (body && body->maxSpeed == runningSpeed)) {
        if (AudioSource* sound = reloadSound_source.get()) sound->stop();
        Log::info("fps", "Reload interrupted via meele attack", &gameObject());
        co_return;
    }
    if (AudioSource* done = body ? body->_freakingZombiesSound.get() : nullptr) {
        done->play();
    } else {
        Log::warning("fps", "Missing Freaking Zombies Sound", &gameObject());
    }
    // Takes the smaller of what is left and what fits: reserve 3 and 1 loaded of 5 moves 3, giving
    // 4 loaded and 0 in reserve.
    const float n = std::min(bulletsIHave, amountOfBulletsPerLoad - bulletsInTheGun);
    bulletsInTheGun += n;
    bulletsIHave -= n;
}

// The flag is a short pulse that asks for the swing; meeleAttack itself changes in fixedUpdate,
// when the hands enter or leave the melee state.
Routine CPGunScript::AnimationMeeleAttack() {
    if (Animator* hands = handsAnimator.get()) hands->setBool("meeleAttack", true);
    co_await waitSeconds(kMeleeFlagSeconds);
    if (Animator* hands = handsAnimator.get()) hands->setBool("meeleAttack", false);
}

// Static, so a caller needs no weapon instance; it is silent until a weapon has set the shared
// source.
void CPGunScript::HitMarkerSound() {
    if (AudioSource* marker = hitMarker.get()) marker->play();
}

void CPGunScript::CrossHairExpansionWhenWalking() {
    const float dt = Time::deltaTime();
    PlayerMovementScript* body = pmS.get();
    // The body moves by position drives that its rigid body's velocity does not show: its
    // speed is the distance it actually moved (nothing while it pushes against a wall).
    const float v = body ? body->currentSpeed : 0.0f;
    if (v > 1.0f && fpsinput::buttonAxis("Fire1") == 0.0f) {
        // From zero, walking reaches its cap of (10, 20) in half a second, and sprinting reaches
        // (20, 40) in one second.
        expandValues_crosshair += kMoveSpreadRate * dt;
        if (body && body->maxSpeed >= runningSpeed) {
            // Sprinting fades the crosshair out; the other two paths bring it back at a slower
            // rate.
            fadeout_value = fpsmath::lerp(fadeout_value, 0.0f, dt * 10.0f);
            expandValues_crosshair = clampSpread(expandValues_crosshair, kSprintSpreadCap);
            return;
        }
        expandValues_crosshair = clampSpread(expandValues_crosshair, kWalkSpreadCap);
        fadeout_value = fpsmath::lerp(fadeout_value, 1.0f, dt * 2.0f);
        return;
    }
    // Standing still or firing shrinks the spread toward zero, and the clamp limits what shots
    // have added: two quick shots, at most (12, 24), are cut to (10, 20).
    expandValues_crosshair = fpsmath::lerp(expandValues_crosshair, glm::vec2(0.0f), dt * 5.0f);
    expandValues_crosshair = clampSpread(expandValues_crosshair, kWalkSpreadCap);
    fadeout_value = fpsmath::lerp(fadeout_value, 1.0f, dt * 2.0f);
}

// Searches only while the reference is empty, so a label created later is still picked up by a
// following draw pass.
void CPGunScript::findLabel() {
    if (HUD_bullets) return;
    GameObject* holder = scene().find("HUD_bullets");
    if (!holder) {
        Log::warning("fps",
                     "Couldnt find the HUD_Bullets -> no object named \"HUD_bullets\" in the scene",
                     &gameObject());
        return;
    }
    HUD_bullets = Ref<WorldLabel>(holder->getComponent<WorldLabel>());
}

void CPGunScript::onGUI() {
    findLabel();
    // The label text is left untouched when the look script was not found.
    if (WorldLabel* label = HUD_bullets.get(); label && mls) {
        label->text = formatRounds(bulletsInTheGun) + " / " + formatRounds(bulletsIHave);
    }
    DrawCrosshair();
}

void CPGunScript::DrawCrosshair() {
    glm::vec4 colour = Gui::color();
    colour.a = fadeout_value;
    Gui::setColor(colour);
    // The crosshair is hidden as soon as aim is held, without waiting for the aim blend.
    if (fpsinput::aimHeld(touch.get())) return;
    const glm::vec2 screen = Draw2D::screenSize();
    const float w = std::floor(screen.x);
    const float h = std::floor(screen.y);
    // Integer halving keeps the centre on a whole pixel: a width of 1365 gives 682.
    const float cx = static_cast<float>(static_cast<int>(w) / 2);
    const float cy = static_cast<float>(static_cast<int>(h) / 2);
    // Turns percent of the screen into pixels: 1 on a 1920-pixel width is 19.2.
    auto px = [&](glm::vec2 v) { return glm::vec2(v.x * w / 100.0f, v.y * h / 100.0f); };
    const glm::vec2 spread = expandValues_crosshair * crosshairSpreadScale;
    const glm::vec2 side = px(size_crosshair_horizontal);
    const glm::vec2 upright = px(size_crosshair_vertical);
    const glm::vec2 left = px(left_pos_crosshair), right = px(right_pos_crosshair);
    const glm::vec2 top = px(top_pos_crosshair), bottom = px(bottom_pos_crosshair);
    // Each piece moves outward along its own axis only. A spread of 10 at scale 0.25 on a
    // 1920-pixel width shifts the side pieces by 48 pixels.
    Gui::drawTexture({left.x - spread.x * w / 100.0f + cx, left.y + cy, side.x, side.y},
                     vertical_crosshair.get());
    Gui::drawTexture({right.x + spread.x * w / 100.0f + cx, right.y + cy, side.x, side.y},
                     vertical_crosshair.get());
    Gui::drawTexture({top.x + cx, top.y + cy - spread.y * h / 100.0f, upright.x, upright.y},
                     horizontal_crosshair.get());
    Gui::drawTexture({bottom.x + cx, bottom.y + cy + spread.y * h / 100.0f, upright.x, upright.y},
                     horizontal_crosshair.get());
}

// gunPrecision shows which set, aiming or resting, the last aimBlend chose.
void CPGunScript::reportState(StateReport& report) const {
    ReportSection& s = report.section("CPGunScript");
    s.add("bulletsIHave", bulletsIHave);
    s.add("bulletsInTheGun", bulletsInTheGun);
    s.add("reloading", reloading);
    s.add("meeleAttack", meeleAttack);
    s.add("gunPrecision", gunPrecision);
}
