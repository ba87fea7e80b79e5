#include <gtest/gtest.h>

#include <cmath>

#include "tests/fps/FpsGun.h"

namespace {
struct ViewRig {
    CPGunScript* gun = nullptr;
    FpsRig rig;
    ViewRig() : rig([&](FpsRig& r) { gun = &addFpsGun(r); }) { rig.frames(2); }
    const Transform& camera() const { return rig.camera->transform(); }
    float pitch() const { return rig.look->currentCameraXRotation; }
    float yaw() const { return rig.look->currentYRotation; }
};
}  // namespace

// Turning the aim round a whole turn in eighths and tilting it: once the view settles, the
// body and camera show the look angles and the gun points where the camera does, in front of
// it, at every angle (not only near its first heading).
TEST(FirstPersonView, TheGunFollowsTheViewAtEveryAngle) {
    ViewRig v;
    for (int step = 1; step <= 10; ++step) {
        const float pitch = step % 3 == 0 ? 25.0f : (step % 3 == 1 ? -30.0f : 0.0f);
        v.rig.look->turnAim({45.0f, pitch - v.rig.look->wantedCameraXRotation});
        v.rig.frames(40);
        const float heading = 45.0f * static_cast<float>(step);
        EXPECT_NEAR(v.yaw(), heading, 0.01f) << step;
        EXPECT_NEAR(v.pitch(), pitch, 0.01f) << step;
        const glm::vec3 bodyForward = v.rig.body->transform().forward();
        EXPECT_NEAR(bodyForward.x, std::sin(glm::radians(heading)), 1e-3f) << step;
        EXPECT_NEAR(bodyForward.z, std::cos(glm::radians(heading)), 1e-3f) << step;
        EXPECT_GT(glm::dot(v.gun->transform().forward(), v.camera().forward()), 0.9999f) << step;
        const glm::vec3 toGun = v.gun->transform().position() - v.camera().position();
        EXPECT_NEAR(glm::dot(toGun, v.camera().forward()), 0.5f, 1e-3f) << step;
        EXPECT_NEAR(glm::dot(toGun, v.camera().right()), 0.3f, 1e-3f) << step;
    }
}

// The body's own turns (the joystick's tank controls) carry the view and the gun with them,
// counting past a whole turn.
TEST(FirstPersonView, TankTurnsCarryTheViewRoundAndOn) {
    ViewRig v;
    v.rig.stick->setInjected(glm::vec2(1, 0));
    v.rig.frames(150);  // about 540 degrees at up to 200 per second
    v.rig.stick->setInjected(glm::vec2(0, 0));
    v.rig.frames(60);
    EXPECT_GT(v.yaw(), 400.0f);
    const float bodyYaw = v.rig.body->transform().eulerAngles().y;
    EXPECT_NEAR(std::fmod(v.yaw(), 360.0f), bodyYaw, 0.01f);
    EXPECT_GT(glm::dot(v.gun->transform().forward(), v.camera().forward()), 0.9999f);
}

// A shot kicks the view up (and a little sideways) and it settles back where it was aimed.
TEST(FirstPersonView, RecoilKicksTheViewAndItRecovers) {
    ViewRig v;
    v.gun->recoilAmount_y_non = v.gun->recoilAmount_x_non = 0.1f;
    v.rig.frames(10);
    v.rig.fire->Pressed = true;
    v.rig.frames(4);
    v.rig.fire->Pressed = false;
    EXPECT_EQ(v.gun->bulletsInTheGun, 4.0f);
    EXPECT_LT(v.pitch(), -0.5f) << "the view looks up after the shot";
    EXPECT_GT(v.rig.camera->transform().forward().y, 0.008f);  // up is +y
    v.rig.frames(60);
    EXPECT_NEAR(v.pitch(), 0.0f, 0.01f);
    EXPECT_NEAR(v.yaw(), 0.0f, 0.01f);
    EXPECT_NEAR(v.rig.look->recoilKick().y, 0.0f, 0.01f);
}

// The pitch stays within the look's limits however far the aim is dragged.
TEST(FirstPersonView, PitchStaysWithinTheLimits) {
    ViewRig v;
    v.rig.look->turnAim({0.0f, 500.0f});
    v.rig.frames(30);
    EXPECT_NEAR(v.pitch(), v.rig.look->topAngleView, 1e-3f);
    v.rig.look->turnAim({0.0f, -500.0f});
    v.rig.frames(30);
    EXPECT_NEAR(v.pitch(), v.rig.look->bottomAngleView, 1e-3f);
}
