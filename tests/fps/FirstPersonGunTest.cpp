#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Draw2D.h"
#include "platform/ui/Gui.h"
#include "tests/fps/FpsGun.h"

namespace {
struct GunRig {
    CPGunScript* gun = nullptr;
    FpsRig rig;
    explicit GunRig(const FpsGunOptions& o = {}, const std::function<void(CPGunScript&)>& tune = {})
        : rig([&](FpsRig& r) { gun = &addFpsGun(r, o, tune); }) {
        rig.frames(2);
    }
    void hold(int n) {
        rig.fire->Pressed = true;
        rig.frames(n);
    }
    void release(int n = 1) {
        rig.fire->Pressed = false;
        rig.frames(n);
    }
};
}  // namespace

// One attempt per press in both styles; a press inside the cooldown (0.1 s at 10 rounds per
// second) is used up even if held past it.
TEST(FirstPersonGun, OneShotPerPressAndPressesInTheCooldownAreLost) {
    for (GunStyles style : {GunStyles::nonautomatic, GunStyles::automatic}) {
        GunRig g({}, [style](CPGunScript& gun) { gun.currentStyle = style; });
        g.hold(20);
        EXPECT_EQ(g.gun->bulletsInTheGun, 4.0f);
        g.release(1);
        g.hold(1);
        EXPECT_EQ(g.gun->bulletsInTheGun, 3.0f);
        g.release(1);  // 0.04 s after the shot
        g.hold(20);
        EXPECT_EQ(g.gun->bulletsInTheGun, 3.0f);
        g.release(1);
        g.hold(1);
        EXPECT_EQ(g.gun->bulletsInTheGun, 2.0f);
    }
    GunRig once({}, [](CPGunScript& gun) { gun.roundsPerSecond = 0.0f; });
    for (int i = 0; i < 3; ++i) {
        once.hold(1);
        once.release(10);
    }
    EXPECT_EQ(once.gun->bulletsInTheGun, 4.0f);
}

// Sprint mode 5 blocks shots and the reload key; 4 does not.
TEST(FirstPersonGun, SprintModeFiveBlocksShotsAndReload) {
    struct Case {
        int mode;
        bool fires;
    };
    for (const Case c : {Case{5, false}, Case{4, true}}) {
        GunRig g({}, [](CPGunScript& gun) { gun.bulletsInTheGun = 2.0f; });
        g.rig.move->maxSpeed = c.mode;
        g.hold(1);
        EXPECT_EQ(g.gun->bulletsInTheGun, c.fires ? 1.0f : 2.0f) << c.mode;
        g.release(5);
        g.gun->walkingSpeed = c.mode;  // keeps the mode through the frames
        g.rig.tap("R");
        g.rig.frames(60);
        EXPECT_EQ(g.gun->bulletsInTheGun, c.fires ? 5.0f : 2.0f) << c.mode;
    }
}

// The transfer takes what fits, or the whole short reserve; it lands reloadChangeBulletsTime
// after the start, also when an empty gun's press starts it.
TEST(FirstPersonGun, ReloadMovesWhatFitsAfterTheReloadTime) {
    struct Case {
        float reserve, loaded, expectLoaded, expectReserve;
    };
    for (const Case c : {Case{10, 2, 5, 7}, Case{2, 1, 3, 0}}) {
        GunRig g({}, [c](CPGunScript& gun) {
            gun.bulletsIHave = c.reserve;
            gun.bulletsInTheGun = c.loaded;
        });
        g.rig.tap("R");
        g.rig.frames(47);  // 0.96 s after the start
        EXPECT_EQ(g.gun->bulletsInTheGun, c.loaded);
        g.rig.frames(3);
        EXPECT_EQ(g.gun->bulletsInTheGun, c.expectLoaded);
        EXPECT_EQ(g.gun->bulletsIHave, c.expectReserve);
    }
    GunRig empty({}, [](CPGunScript& gun) { gun.bulletsInTheGun = 0.0f; });
    empty.hold(1);
    empty.release(48);
    EXPECT_EQ(empty.gun->bulletsInTheGun, 0.0f);
    empty.release(3);
    EXPECT_EQ(empty.gun->bulletsInTheGun, 5.0f);
    EXPECT_EQ(empty.gun->bulletsIHave, 15.0f);
}

TEST(FirstPersonGun, MeleeDuringReloadCancelsTheTransfer) {
    LogCapture log;
    GunRig g({}, [](CPGunScript& gun) { gun.bulletsInTheGun = 1.0f; });
    g.rig.tap("R");
    g.rig.frames(30);
    EXPECT_TRUE(g.gun->reloading);
    g.rig.tap("Q");  // the swing lasts 0.6 s: still on at the transfer
    g.rig.frames(2);
    ASSERT_TRUE(g.gun->meeleAttack);
    g.hold(1);  // no fire input while the hands swing
    EXPECT_EQ(g.gun->bulletsInTheGun, 1.0f);
    g.release(26);
    EXPECT_TRUE(log.contains("Reload interrupted via meele attack"));
    EXPECT_EQ(g.gun->bulletsInTheGun, 1.0f);
    EXPECT_EQ(g.gun->bulletsIHave, 20.0f);
}

// A new weapon starts on the camera and eases to its rest offset (x along the camera's left).
TEST(FirstPersonGun, NewWeaponEasesFromTheCameraToItsRestPlace) {
    GunRig g;
    const glm::vec3 cam = g.rig.camera->transform().position();
    g.rig.frames(30);
    const Transform& c = g.rig.camera->transform();
    const glm::vec3 rest = cam - c.right() * -0.3f + c.up() * -0.2f + c.forward() * 0.5f;
    EXPECT_NEAR(glm::distance(g.gun->transform().position(), rest), 0.0f, 1e-3f);
    EXPECT_NEAR(g.gun->currentGunPosition.x, -0.3f, 1e-3f);

    GunRig fresh({}, {});
    EXPECT_LT(glm::length(fresh.gun->currentGunPosition),
              glm::length(glm::vec3(-0.3f, -0.2f, 0.5f)));
}

// One shot's recoil: z back by recoilAmount_z, x and y by at most half their amounts, the
// look angles lowered and the crosshair spread by (6, 12).
TEST(FirstPersonGun, RecoilKicksWeaponLookAndCrosshair) {
    GunRig g;
    for (int i = 0; i < 20; ++i) {
        const glm::vec3 before = g.gun->recoilOffset();
        const glm::vec2 spread = g.gun->expandValues_crosshair;
        const float wantedX = g.rig.look->wantedCameraXRotation;
        g.gun->RecoilMath();
        const glm::vec3 kick = g.gun->recoilOffset() - before;
        EXPECT_FLOAT_EQ(kick.z, -0.5f);
        EXPECT_LE(std::abs(kick.x), 0.25f);
        EXPECT_LE(std::abs(kick.y), 0.25f);
        EXPECT_LE(g.rig.look->wantedCameraXRotation, wantedX);
        EXPECT_FLOAT_EQ(g.gun->expandValues_crosshair.x - spread.x, 6.0f);
        EXPECT_FLOAT_EQ(g.gun->expandValues_crosshair.y - spread.y, 12.0f);
    }
}

TEST(FirstPersonGun, MissingPartsAreLoggedAndTheShotStillSpends) {
    LogCapture log;
    FpsGunOptions bare;
    bare.sounds = false;
    bare.bullet = false;
    GunRig g(bare, [](CPGunScript& gun) { gun.bulletsInTheGun = 1.0f; });
    g.hold(1);
    EXPECT_TRUE(log.contains("Missing the bullet prefab"));
    EXPECT_TRUE(log.contains("Missing 'Shoot Sound Source'."));
    EXPECT_EQ(g.gun->bulletsInTheGun, 0.0f);
    ASSERT_NE(g.gun->lastFlash(), nullptr);
    g.release(1);
    g.rig.tap("R");
    g.rig.frames(55);
    EXPECT_TRUE(log.contains("'Reload Sound Source' missing."));
    EXPECT_TRUE(log.contains("Missing Freaking Zombies Sound"));
    EXPECT_EQ(g.gun->bulletsInTheGun, 5.0f);
}

// Holding "Fire2" zooms both cameras to their aiming fields of view and switches precision.
TEST(FirstPersonGun, AimingZoomsBothCameras) {
    GunRig g;
    g.rig.key("LeftAlt", true);
    g.rig.frames(40);
    EXPECT_NEAR(g.rig.camera->getComponent<Camera>()->fieldOfView, 40.0f, 0.05f);
    EXPECT_NEAR(g.rig.second->getComponent<Camera>()->fieldOfView, 40.0f, 0.05f);
    EXPECT_EQ(g.gun->gunPrecision, 100.0f);
    EXPECT_NEAR(g.gun->currentGunPosition.z, 0.4f, 1e-3f);
    g.rig.key("LeftAlt", false);
    g.rig.frames(40);
    EXPECT_NEAR(g.rig.camera->getComponent<Camera>()->fieldOfView, 60.0f, 0.05f);
    EXPECT_EQ(g.gun->gunPrecision, 200.0f);
}

// Spread: walking caps at (10, 20); sprinting grows to (20, 40) and fades out; standing
// still shrinks it and fades back in.
TEST(Crosshair, SpreadAndFadeFollowMovement) {
    GunRig g;
    g.rig.stick->setInjected(glm::vec2(0, 1));
    g.rig.frames(60);
    EXPECT_NEAR(g.gun->expandValues_crosshair.x, 10.0f, 1e-4f);
    EXPECT_NEAR(g.gun->expandValues_crosshair.y, 20.0f, 1e-4f);
    EXPECT_NEAR(g.gun->fadeout(), 1.0f, 1e-3f);

    g.rig.tap("LeftShift");  // sprint on
    EXPECT_EQ(g.rig.move->maxSpeed, 5);
    g.rig.frames(60);
    EXPECT_NEAR(g.gun->expandValues_crosshair.x, 20.0f, 1e-4f);
    EXPECT_NEAR(g.gun->expandValues_crosshair.y, 40.0f, 1e-4f);
    EXPECT_LT(g.gun->fadeout(), 0.01f);

    g.rig.stick->setInjected(glm::vec2(0, 0));
    g.rig.frames(200);
    EXPECT_LT(g.gun->expandValues_crosshair.x, 0.01f);
    EXPECT_NEAR(g.gun->fadeout(), 1.0f, 1e-3f);
}

// Pushing into a wall moves the body nowhere: the spread shrinks as standing still, and the
// steps fall silent, though the stick is held forward all along.
TEST(Crosshair, SpreadAndStepsFollowTheDistanceMoved) {
    CPGunScript* gun = nullptr;
    FpsRig rig([&](FpsRig& r) {
        GameObject& wall = r.scene().createObject("Wall");
        wall.setTag("LevelPart");
        wall.transform().setPosition({0, 0, 1.0f});
        wall.addComponent<BoxCollider>().size = {4, 3, 0.2f};
        gun = &addFpsGun(r);
    });
    rig.move->maxSpeed = 3;
    rig.stick->setInjected(glm::vec2(0, 1));
    rig.frames(15);  // not yet at the wall
    EXPECT_GT(rig.move->currentSpeed, 1.0f);
    EXPECT_GT(gun->expandValues_crosshair.x, 2.0f);
    EXPECT_TRUE(rig.walk->isPlaying());
    rig.frames(100);
    EXPECT_LT(rig.body->transform().position().z, 0.65f);  // held by the wall
    EXPECT_LT(rig.move->currentSpeed, 0.05f);
    EXPECT_LT(gun->expandValues_crosshair.x, 0.1f);
    EXPECT_FALSE(rig.walk->isPlaying());
    EXPECT_FALSE(rig.run->isPlaying());
}

TEST(Crosshair, PiecesArePlacedInPercentOfTheScreen) {
    GunRig g;
    const glm::vec2 oldSize = Draw2D::screenSize();
    Draw2D::setScreenSize({1920, 1080});
    g.gun->expandValues_crosshair = {10, 20};
    Draw2D::clear();
    g.gun->DrawCrosshair();
    const auto quads = Draw2D::quads();
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_FLOAT_EQ(quads[0].rect.x, 768.0f);
    EXPECT_FLOAT_EQ(quads[0].rect.y, 540.0f);
    EXPECT_FLOAT_EQ(quads[0].rect.width, 19.2f);
    EXPECT_FLOAT_EQ(quads[0].rect.height, 10.8f);
    EXPECT_FLOAT_EQ(quads[1].rect.x, 1152.0f);
    EXPECT_FLOAT_EQ(quads[2].rect.x, 960.0f);
    EXPECT_FLOAT_EQ(quads[2].rect.y, 324.0f);
    EXPECT_FLOAT_EQ(quads[3].rect.y, 756.0f);

    // A spread scale of 0.25 keeps the walking spread close: 32 and 36 pixels at 1280 x 720.
    Draw2D::setScreenSize({1280, 720});
    g.gun->crosshairSpreadScale = 0.25f;
    Draw2D::clear();
    g.gun->DrawCrosshair();
    ASSERT_EQ(Draw2D::quads().size(), 4u);
    EXPECT_FLOAT_EQ(Draw2D::quads()[0].rect.x, 640.0f - 32.0f);
    EXPECT_FLOAT_EQ(Draw2D::quads()[2].rect.y, 360.0f - 36.0f);
    g.gun->crosshairSpreadScale = 1.0f;

    // Aiming: nothing drawn, the alpha still set.
    Gui::setColor({1, 1, 1, 0.25f});
    g.rig.key("LeftAlt", true);
    Draw2D::clear();
    g.gun->DrawCrosshair();
    EXPECT_TRUE(Draw2D::quads().empty());
    EXPECT_FLOAT_EQ(Gui::color().a, g.gun->fadeout());
    g.rig.key("LeftAlt", false);
    Draw2D::setScreenSize(oldSize);
    Draw2D::clear();
}

TEST(Crosshair, AmmunitionLabelAndItsMissingObject) {
    GunRig g({}, [](CPGunScript& gun) {
        gun.bulletsIHave = 17.5f;
        gun.bulletsInTheGun = 3.0f;
    });
    g.gun->onGUI();
    EXPECT_EQ(g.rig.scene().find("HUD_bullets")->getComponent<WorldLabel>()->text, "3 / 17.5");

    LogCapture log;
    FpsGunOptions noLabel;
    noLabel.label = false;
    GunRig bare(noLabel, {});
    bare.gun->onGUI();
    bare.gun->onGUI();
    int misses = 0;
    for (const LogEntry& e : log.entries())
        misses += e.message.rfind("Couldnt find the HUD_Bullets ->", 0) == 0;
    EXPECT_GE(misses, 2);
    Draw2D::clear();
}
