#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "tests/fps/FpsRig.h"

// Forward speed settles at m_moveSpeed (2 units per second) and currentSpeed follows it;
// the body moves along its facing.
TEST(FirstPersonBody, FullForwardApproachesTheMoveSpeedAlongTheFacing) {
    FpsRig rig;
    rig.stick->setInjected(glm::vec2(0, 1));
    rig.frames(2);  // the bridge writes in the first frame, the body reads in the second
    EXPECT_NEAR(rig.move->smoothedForward(), 0.2f, 1e-4f);  // lerp factor 10 x 0.02
    rig.frames(98);
    const float z0 = rig.body->transform().position().z;
    rig.frames(50);
    EXPECT_NEAR(rig.body->transform().position().z - z0, 2.0f, 0.05f);
    EXPECT_NEAR(rig.body->transform().position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(rig.move->currentSpeed, 2.0f, 1e-3f);
}

// The scaled input written back to Vinput: backward runs at 0.66, backward walking (Left
// Shift) at 0.16, forward walking at 0.33, and a second physics step in one frame scales
// the written-back value again.
TEST(FirstPersonBody, InputScalesForWalkingAndBackwards) {
    struct Case {
        float stick;
        bool shift;
        int stepsPerFrame;
        float expectVinput;
    };
    const Case cases[] = {
        {-1.0f, false, 1, -0.66f},      {-1.0f, true, 1, -0.16f}, {1.0f, true, 1, 0.33f},
        {1.0f, true, 2, 0.33f * 0.33f}, {1.0f, false, 1, 1.0f},
    };
    for (const Case& c : cases) {
        FpsRig rig;
        rig.frames(1);
        // Without the bridge, so Vinput shows what the physics steps left in it.
        rig.body->getComponent<JoystickFPS>()->setEnabled(false);
        rig.move->Vinput = c.stick;
        rig.key("LeftShift", c.shift);
        rig.frames(1, 0.02f * static_cast<float>(c.stepsPerFrame));
        EXPECT_NEAR(rig.move->Vinput, c.expectVinput, 1e-4f)
            << "stick " << c.stick << " shift " << c.shift << " steps " << c.stepsPerFrame;
    }
}

TEST(FirstPersonBody, FullRightTurnsAtTheTurnSpeed) {
    FpsRig rig;
    rig.stick->setInjected(glm::vec2(1, 0));
    rig.frames(200);
    ASSERT_NEAR(rig.move->smoothedTurn(), 1.0f, 1e-3f);
    const float yaw0 = rig.body->transform().eulerAngles().y;
    rig.frames(10);  // 0.2 s at 200 degrees per second
    const float turned = std::fmod(rig.body->transform().eulerAngles().y - yaw0 + 360.0f, 360.0f);
    EXPECT_NEAR(turned, 40.0f, 0.2f);
}

// The step sounds switch on the speed mode (5 runs, 3 walks, anything else leaves them) and
// stop when the body is slow.
TEST(FirstPersonBody, StepSoundsFollowTheSpeedMode) {
    FpsRig rig;
    rig.frames(1);
    rig.move->currentSpeed = 2.0f;
    rig.move->maxSpeed = 3;
    rig.run->play();
    rig.move->WalkingSound();
    EXPECT_TRUE(rig.walk->isPlaying());
    EXPECT_FALSE(rig.run->isPlaying());

    rig.move->maxSpeed = 4;
    rig.walk->stop();
    rig.move->WalkingSound();
    EXPECT_FALSE(rig.walk->isPlaying());
    EXPECT_FALSE(rig.run->isPlaying());

    rig.move->maxSpeed = 5;
    rig.walk->play();
    rig.move->WalkingSound();
    EXPECT_TRUE(rig.run->isPlaying());
    EXPECT_FALSE(rig.walk->isPlaying());

    rig.move->currentSpeed = 0.5f;
    rig.move->WalkingSound();
    EXPECT_FALSE(rig.walk->isPlaying());
    EXPECT_FALSE(rig.run->isPlaying());
}

// The ground ray is one unit long and skips the body's own "Player" layer.
TEST(FirstPersonBody, GroundRayIgnoresThePlayerLayerAndReachesOneUnit) {
    FpsRig near;
    near.frames(1);
    EXPECT_TRUE(near.move->RayCastGrounded());  // floor 0.9 below; the body's capsule is skipped

    FpsRig far(FpsRig::Options{true, -1.2f, true}, {});
    far.frames(1);
    EXPECT_FALSE(far.move->RayCastGrounded());
    far.move->currentSpeed = 2.0f;
    far.move->maxSpeed = 3;
    far.move->WalkingSound();
    EXPECT_FALSE(far.walk->isPlaying());
}

TEST(FirstPersonBody, MissingStepSoundsAreLoggedAndMovementGoesOn) {
    LogCapture log;
    FpsRig rig(FpsRig::Options{true, -0.9f, false}, {});
    rig.stick->setInjected(glm::vec2(0, 1));
    rig.frames(20);
    EXPECT_TRUE(log.contains("Missing walk and running sounds."));
    EXPECT_GT(rig.body->transform().position().z, 0.1f);
}

// Head bob: the rounded timer picks the tilt's side, halves rounding to even; the
// sensitivity follows "Fire2".
TEST(FirstPersonLook, HeadBobParityAndSensitivity) {
    FpsRig rig;
    rig.frames(2);
    EXPECT_EQ(rig.look->myCamera.get(), rig.camera);
    struct Case {
        float timerBefore;
        int intTimer;
        float wantedZ;
    };
    const Case cases[] = {{2.0f, 2, -1.0f}, {3.0f, 3, 1.0f}, {2.5f, 2, -1.0f}, {3.5f, 4, -1.0f}};
    rig.look->timeSpeed = 0.0f;  // the frame step leaves the timer where the case puts it
    for (const Case& c : cases) {
        rig.look->timer = c.timerBefore;
        rig.look->HeadMovement();
        EXPECT_EQ(rig.look->int_timer, c.intTimer) << c.timerBefore;
        EXPECT_EQ(rig.look->wantedZ, c.wantedZ) << c.timerBefore;
    }
    EXPECT_EQ(rig.look->mouseSensitvity, 300.0f);
    rig.key("LeftAlt", true);  // "Fire2"
    rig.frames(1);
    EXPECT_EQ(rig.look->mouseSensitvity, 50.0f);
}
