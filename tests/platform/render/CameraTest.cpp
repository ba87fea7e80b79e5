#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include "platform/render/Draw2D.h"
#include "tests/platform/render/RenderTestSupport.h"

// Projection without GL: pixels from the top-left, +X right, +Y up, depth along forward.
TEST(Camera, WorldToScreenPointAndBack) {
    Draw2D::setScreenSize({200, 100});
    TestWorld w([](Scene& s) { addCamera(s, {0, 0, 0}, {0, 0, 1}); });
    Camera* c = Camera::main();
    ASSERT_NE(c, nullptr);
    struct Case {
        glm::vec3 world;
        glm::vec3 screen;
    };
    // 60 degrees vertically: at 10 units ahead the half height is 10 tan 30 = 5.7735.
    const float half = 10.0f * std::tan(glm::radians(30.0f));
    const Case cases[] = {
        {{0, 0, 10}, {100, 50, 10}},
        {{half, 0, 10}, {150, 50, 10}},  // aspect 2: half width = 2 half heights
        {{0, half, 10}, {100, 0, 10}},
        {{0, -half * 0.5f, 10}, {100, 75, 10}},
    };
    for (const Case& k : cases) {
        glm::vec3 p = c->worldToScreenPoint(k.world);
        EXPECT_NEAR(p.x, k.screen.x, 0.01f);
        EXPECT_NEAR(p.y, k.screen.y, 0.01f);
        EXPECT_NEAR(p.z, k.screen.z, 1e-4f);
        CameraRay ray = c->screenPointToRay({p.x, p.y});
        glm::vec3 expected = glm::normalize(k.world);
        EXPECT_NEAR(glm::dot(ray.direction, expected), 1.0f, 1e-5f);
    }
    EXPECT_LT(c->worldToScreenPoint({0, 0, -3}).z, 0.0f);  // behind the camera

    // A viewport in the top-right quarter maps into it.
    c->rect = {0.5f, 0.5f, 0.5f, 0.5f};
    glm::vec3 q = c->worldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(q.x, 150, 0.01f);
    EXPECT_NEAR(q.y, 25, 0.01f);
    Draw2D::setScreenSize({1280, 720});
}

TEST(Camera, MainIsTheEnabledMainCameraElseTheFirstEnabled) {
    TestWorld w([](Scene& s) {
        Camera& a = addCamera(s, {0, 0, 0}, {0, 0, 1});
        a.gameObject().setName("first");
        a.gameObject().setTag("Untagged");
        Camera& b = addCamera(s, {0, 0, 0}, {0, 0, 1});
        b.gameObject().setName("tagged");
    });
    EXPECT_EQ(Camera::main()->gameObject().name(), "tagged");
    w.scene().find("tagged")->getComponent<Camera>()->setEnabled(false);
    EXPECT_EQ(Camera::main()->gameObject().name(), "first");
    w.scene().find("first")->setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}
