#pragma once
// A first-person weapon: placed in front of the main camera every frame (offsets along the
// camera's left, up and forward), one shot attempt per press of the on-screen fire button
// with a cooldown of 1 / roundsPerSecond s, recoil that kicks the weapon and the look angles,
// a timed reload from a reserve (key R or an empty gun), a melee swing (key Q), sprint toggled
// by Left Shift, and every physics step a rotation lag behind the look angles and a blend of
// the weapon and both cameras' zoom (field of view, degrees) between rest and aim.
// The drawing pass shows the ammunition label ("loaded / reserve") and a four-piece crosshair
// whose spread (percent of the screen, times crosshairSpreadScale) grows while the body
// moves and after shots. Aim, reload, melee and sprint come from the keys and mouse or from
// the scene's touch controls (FpsTouchControls) when it has them.
//
// Needs, when created: the object tagged "Player" with CPMouseLookScript and
// PlayerMovementScript, a Camera on the look's camera object, an object tagged "SecondCamera"
// with a Camera, an object tagged "BulletSpawn", and a JoyButton in the scene.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "fps/CPMouseLookScript.h"
#include "fps/FpsTouchControls.h"
#include "fps/GunScript.h"
#include "fps/PlayerMovementScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Image.h"
#include "platform/core/Template.h"
#include "platform/render/Camera.h"
#include "platform/ui/WorldLabel.h"
#include "player/JoyButton.h"

enum class GunStyles { nonautomatic = 0, automatic = 1 };

class CPGunScript : public GunScript {
public:
    GunStyles currentStyle = GunStyles::nonautomatic;  // both fire once per press
    Ref<CPMouseLookScript> mls;
    int walkingSpeed = 3;                 // the body's speed mode while walking
    int runningSpeed = 5;                 // ... while sprinting
    float bulletsIHave = 20.0f;           // reserve
    float bulletsInTheGun = 5.0f;         // loaded
    float amountOfBulletsPerLoad = 5.0f;  // capacity

    glm::vec3 currentGunPosition{0.0f};  // offset from the camera: x left, y up, z forward
    glm::vec3 restPlacePosition{0.0f};   // setting
    glm::vec3 aimPlacePosition{0.0f};    // setting
    float gunAimTime = 0.1f;             // seconds
    bool reloading = false;              // hands in the reload state
    float mouseSensitvity_notAiming = 10.0f;
    float mouseSensitvity_aiming = 5.0f;
    float mouseSensitvity_running = 4.0f;
    bool meeleAttack = false;  // hands in the melee state
    bool aiming = false;       // hands in the aiming state
    Ref<GameObject> mainCamera;
    float rotationLagTime = 0.0f;  // seconds (setting)
    glm::vec2 forwardRotationAmount{1.0f, 1.0f};
    Ref<GameObject> bulletSpawnPlace;
    TemplateRef bullet;            // may be absent
    float roundsPerSecond = 0.0f;  // cooldown drain per second (setting)
    float recoilAmount_z = 0.5f, recoilAmount_x = 0.5f, recoilAmount_y = 0.5f;
    float recoilAmount_z_non = 0.5f, recoilAmount_x_non = 0.5f, recoilAmount_y_non = 0.5f;
    float recoilAmount_z_ = 0.5f, recoilAmount_x_ = 0.5f, recoilAmount_y_ = 0.5f;
    float velocity_z_recoil = 0.0f, velocity_x_recoil = 0.0f, velocity_y_recoil = 0.0f;
    float recoilOverTime_z = 0.5f, recoilOverTime_x = 0.5f, recoilOverTime_y = 0.5f;
    float gunPrecision_notAiming = 200.0f;
    float gunPrecision_aiming = 100.0f;
    float cameraZoomRatio_notAiming = 60.0f;
    float cameraZoomRatio_aiming = 40.0f;
    float secondCameraZoomRatio_notAiming = 60.0f;
    float secondCameraZoomRatio_aiming = 40.0f;
    float gunPrecision = 0.0f;
    Ref<AudioSource> shoot_sound_source;
    Ref<AudioSource> reloadSound_source;
    // Shared by every weapon: the most recently created one sets it from its child
    // "hitMarkerSound".
    static inline Ref<AudioSource> hitMarker;
    std::vector<TemplateRef> muzzelFlash;  // at least five
    Ref<GameObject> muzzelSpawn;
    float reloadChangeBulletsTime = 0.0f;  // seconds from a reload's start to its transfer

    // Ammunition label and crosshair (percent of the screen).
    Ref<WorldLabel> HUD_bullets;  // looked up by the name "HUD_bullets" when absent
    std::shared_ptr<const Image> horizontal_crosshair;  // top and bottom pieces
    std::shared_ptr<const Image> vertical_crosshair;    // left and right pieces
    glm::vec2 top_pos_crosshair{0.0f}, bottom_pos_crosshair{0.0f}, left_pos_crosshair{0.0f},
        right_pos_crosshair{0.0f};
    glm::vec2 size_crosshair_vertical{1.0f, 1.0f};    // of the top and bottom pieces
    glm::vec2 size_crosshair_horizontal{1.0f, 1.0f};  // of the left and right pieces
    glm::vec2 expandValues_crosshair{0.0f};
    // How far the pieces spread for a given spread value: 1 keeps the pieces spread * screen
    // / 100 pixels out; smaller values keep a walking crosshair close enough to read as one.
    float crosshairSpreadScale = 1.0f;

    std::string reloadAnimationName = "Player_Reload";
    std::string aimingAnimationName = "Player_AImpose";
    std::string meeleAnimationName = "Character_Malee";

    void awake() override;
    void update() override;
    void fixedUpdate() override;
    void onGUI() override;
    void reportState(StateReport& report) const override;

    void ShootMethod();
    void RecoilMath();
    Routine Reload_Animation();
    Routine AnimationMeeleAttack();
    static void HitMarkerSound();
    void CrossHairExpansionWhenWalking();
    void DrawCrosshair();

    float fadeout() const { return fadeout_value; }
    float cooldown() const { return waitTillNextFire; }
    glm::vec3 recoilOffset() const {
        return {currentRecoilXPos, currentRecoilYPos, currentRecoilZPos};
    }
    GameObject* lastFlash() const { return holdFlash.get(); }

private:
    void animationStep();
    void placement();
    void fireInput();
    void sprint();
    void rotationLag();
    void aimBlend();
    bool handsIn(const std::string& state) const;
    void findLabel();

    Ref<GameObject> player;
    Ref<Camera> cameraComponent;
    Ref<PlayerMovementScript> pmS;
    Ref<Camera> secondCamera;
    Ref<GameObject> holdFlash;
    glm::vec3 gunPosVelocity{0.0f};
    float cameraZoomVelocity = 0.0f;
    float secondCameraZoomVelocity = 0.0f;
    float startLook = 0.0f, startAim = 0.0f, startRun = 0.0f;
    glm::vec3 velV{0.0f};
    glm::vec2 velocityGunRotate{0.0f};
    float gunWeightX = 0.0f, gunWeightY = 0.0f;
    float rotationLastY = 0.0f, rotationDeltaY = 0.0f, angularVelocityY = 0.0f;
    float rotationLastX = 0.0f, rotationDeltaX = 0.0f, angularVelocityX = 0.0f;
    float currentRecoilZPos = 0.0f, currentRecoilXPos = 0.0f, currentRecoilYPos = 0.0f;
    float waitTillNextFire = 0.0f;
    float fadeout_value = 1.0f;

protected:
    Ref<JoyButton> jbt;
    Ref<FpsTouchControls> touch;  // may be absent (keys and mouse only)
    bool isShooting = false;
};
