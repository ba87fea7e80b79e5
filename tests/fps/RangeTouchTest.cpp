#include <gtest/gtest.h>

#include "content/fps/FirstPersonRange.h"
#include "fps/CPGunScript.h"
#include "fps/CPGuniventory.h"
#include "fps/CPMouseLookScript.h"
#include "fps/FpsTouchControls.h"
#include "fps/PlayerMovementScript.h"
#include "fps/TargetDummy.h"
#include "platform/core/Assets.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Label.h"
#include "tests/platform/ui/UiTestScene.h"
#include "vocab/Tags.h"

namespace {
// The range itself, played through its on-screen controls on a 1280 x 720 screen (canvas
// scale 1), with real physics and the interface module taking the fingers.
struct Range {
    UiWorld ui{fpscontent::buildFirstPersonRange};
    Range() { ui.frames(40); }  // the pistol is out 0.5 s in
    ~Range() {
        Assets::clear();
        Physics::resetLayerCollisions();
    }
    Scene& scene() { return ui.scene(); }
    CPGunScript& gun() { return *scene().findObjectOfType<CPGunScript>(); }
    CPMouseLookScript& look() { return *scene().findObjectOfType<CPMouseLookScript>(); }
    PlayerMovementScript& body() { return *scene().findObjectOfType<PlayerMovementScript>(); }
    FpsTouchControls& touch() { return *scene().findObjectOfType<FpsTouchControls>(); }
    glm::vec2 centreOfObject(const char* name) {
        return centreOf(UiRect::rectOf(*scene().find(name)));
    }
    // A finger taps a button: down one frame, up the next.
    void tap(int finger, const char* object) { ui.tap(finger, centreOfObject(object)); }
    std::string held() { return scene().findObjectOfType<CPGuniventory>()->currentGun->name(); }
    // The rounds counter's chip under the weapon icons: what it reads.
    std::string rounds() { return scene().find("Rounds")->getComponent<Label>()->text; }
};
}  // namespace

// The extra buttons show once a finger touches the screen and hide after a key; through them
// a player reloads, aims (held), swings, sprints and switches to the next gun.
TEST(RangeTouch, TheButtonsDoWhatTheKeysDoAndShowForTouchPlay) {
    Range r;
    EXPECT_EQ(r.rounds(), "12 / 60");
    EXPECT_FALSE(r.touch().shown());
    EXPECT_EQ(UiModule::findButton(r.scene(), "reload"), nullptr);
    r.ui.tap(1, {300, 200});  // an empty spot on the left half
    EXPECT_TRUE(r.touch().shown());

    r.tap(2, "FireButton");
    EXPECT_EQ(r.gun().bulletsInTheGun, 11.0f);
    r.tap(3, "reloadButton");
    r.ui.frames(65);  // the pistol reloads in 1.2 s
    EXPECT_EQ(r.gun().bulletsInTheGun, 12.0f);
    EXPECT_EQ(r.gun().bulletsIHave, 59.0f);
    EXPECT_EQ(r.rounds(), "12 / 59");

    Camera& main = *r.scene().findWithTag(tag::kMainCamera)->getComponent<Camera>();
    r.ui.pointer(4, PointerPhase::Down, r.centreOfObject("aimButton"));
    r.ui.frames(30);
    EXPECT_NEAR(main.fieldOfView, r.gun().cameraZoomRatio_aiming, 0.1f);
    r.ui.pointer(4, PointerPhase::Up, r.centreOfObject("aimButton"));
    r.ui.frames(30);
    EXPECT_NEAR(main.fieldOfView, r.gun().cameraZoomRatio_notAiming, 0.1f);

    r.tap(5, "meleeButton");
    EXPECT_TRUE(r.gun().meeleAttack);

    r.ui.frames(40);
    Joystick& stick = *r.scene().findObjectOfType<Joystick>();
    stick.setInjected(glm::vec2(0, 1));
    r.ui.frames(2);
    r.tap(6, "sprintButton");
    EXPECT_EQ(r.body().maxSpeed, r.gun().runningSpeed);
    r.tap(6, "sprintButton");
    EXPECT_EQ(r.body().maxSpeed, r.gun().walkingSpeed);
    stick.setInjected(std::nullopt);

    r.tap(7, "nextWeaponButton");
    r.ui.frames(45);  // the pistol is put away in 0.8 s
    EXPECT_EQ(r.held(), "RifleGun(Clone)");

    Input::keyEvent("W", true);
    r.ui.frames(1);
    EXPECT_FALSE(r.touch().shown());
}

// Three fingers at once: the left thumb walks with the joystick, a finger drags the view on
// the right half, and the right thumb holds FIRE (one shot). A finger that went down on FIRE
// turns nothing when it slides over the right half.
TEST(RangeTouch, JoystickLookDragAndFireWorkTogether) {
    Range r;
    const float z0 = r.body().transform().position().z;
    const glm::vec2 pad = r.centreOfObject("Joystick");
    const glm::vec2 fire = r.centreOfObject("FireButton");
    const glm::vec2 look{820, 250};
    r.ui.pointer(1, PointerPhase::Down, pad);
    r.ui.pointer(1, PointerPhase::Move, pad + glm::vec2(0, -90));  // fully forward
    r.ui.pointer(2, PointerPhase::Down, look);
    r.ui.pointer(3, PointerPhase::Down, fire);
    for (int i = 1; i <= 5; ++i) r.ui.pointer(2, PointerPhase::Move, look + glm::vec2(20 * i, 0));
    r.ui.frames(20);
    EXPECT_EQ(r.gun().bulletsInTheGun, 11.0f);
    EXPECT_NEAR(r.look().currentYRotation, 100 * r.look().lookDegreesPerUnit, 0.01f);
    const float yaw = r.look().currentYRotation;
    for (int i = 1; i <= 5; ++i)
        r.ui.pointer(3, PointerPhase::Move, fire + glm::vec2(-80 * i, -30 * i));
    r.ui.frames(10);
    EXPECT_NEAR(r.look().currentYRotation, yaw, 0.01f);
    EXPECT_EQ(r.gun().bulletsInTheGun, 11.0f);  // still the one press
    r.ui.pointer(3, PointerPhase::Up, fire);
    r.ui.pointer(2, PointerPhase::Up, look);
    r.ui.pointer(1, PointerPhase::Up, pad);
    // About a second at up to 2 units per second, turned 20 degrees for most of it.
    const glm::vec3 moved = r.body().transform().position() - glm::vec3(0, 0, z0);
    EXPECT_GT(r.body().transform().position().z - z0, 1.0f);
    EXPECT_GT(moved.x, 0.1f);
}

// A shot: the muzzle flashes with a short light of its own; the dummy straight ahead is hit,
// flashes and tips away from the shooter, then rocks back upright.
TEST(RangeTouch, AShotFlashesWithALightAndTheDummyHitFlinches) {
    Range r;
    TargetDummy& dummy = *r.scene().find("Dummy0")->getComponent<TargetDummy>();
    r.ui.pointer(1, PointerPhase::Down, r.centreOfObject("FireButton"));
    GameObject* flash = r.gun().lastFlash();
    ASSERT_NE(flash, nullptr);
    const Light* light = flash->getComponent<Light>();
    ASSERT_NE(light, nullptr);
    EXPECT_GT(light->intensity * light->range, 0.0f);
    r.ui.pointer(1, PointerPhase::Up, r.centreOfObject("FireButton"));
    r.ui.frames(1);
    EXPECT_EQ(dummy.hits(), 1);
    EXPECT_TRUE(dummy.flashing());
    EXPECT_GT(dummy.tilt(), 5.0f);
    const Transform& pivot = dummy.pivot->transform();
    EXPECT_GT(pivot.up().z, 0.05f);  // the top went away from the player (toward +z)
    r.ui.frames(2);
    EXPECT_EQ(r.gun().lastFlash(), nullptr);  // the flash and its light last 0.05 s
    r.ui.frames(60);
    EXPECT_FALSE(dummy.flashing());
    EXPECT_LT(dummy.tilt(), 0.1f);
}
