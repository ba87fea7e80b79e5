#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/ui/WorldLabel.h"
#include "tests/platform/ui/UiTestScene.h"

// A camera at the origin looking along +Z; labels ahead of it, off to the side and behind.
TEST(WorldLabel, DrawsCentredOnTheProjectedPointAndNotBehindTheCamera) {
    UiGlobalsReset globals({2560, 1440});
    TestWorld world([](Scene& s) {
        s.createObject("Camera").addComponent<Camera>();
        auto add = [&](const char* name, glm::vec3 at) {
            GameObject& o = s.createObject(name);
            o.transform().setPosition(at);
            WorldLabel& l = o.addComponent<WorldLabel>();
            l.text = "+10";
            l.offset = {0, 1, 0};
        };
        add("Ahead", {0, -1, 10});
        add("Behind", {0, -1, -10});
    });
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);

    WorldLabel::drawAll(world.scene());
    const auto& q = Draw2D::quads();
    ASSERT_EQ(q.size(), 3u);  // "+10" once: the label behind is skipped
    float left = q.front().rect.x, right = q.back().rect.x + q.back().rect.width;
    float top = 1e9f, bottom = -1e9f;
    for (const Quad2D& g : q) {
        top = std::min(top, g.rect.y);
        bottom = std::max(bottom, g.rect.y + g.rect.height);
    }
    EXPECT_NEAR((left + right) / 2, 1280.0f, 4.0f);
    EXPECT_NEAR((top + bottom) / 2, 720.0f, 10.0f);
    EXPECT_GT(bottom - top, 30.0f);  // 28 px at 720 lines, doubled on 1440

    // Moved right in the world, the text moves right on the screen.
    world.scene().find("Ahead")->transform().setPosition({2, -1, 10});
    Draw2D::clear();
    WorldLabel::drawAll(world.scene());
    ASSERT_EQ(Draw2D::quads().size(), 3u);
    glm::vec3 p = camera->worldToScreenPoint({2, 0, 10});
    EXPECT_GT(p.x, 1300.0f);
    EXPECT_NEAR(Draw2D::quads().front().rect.x - left, p.x - 1280.0f, 4.0f);
}
