#include "platform/render/Draw2D.h"

#include <gtest/gtest.h>

#include "tests/platform/render/RenderTestSupport.h"

// The 2D list lands on the right pixels (top-left origin), in order, blended by alpha, and
// textured quads sample the image the right way up.
TEST(Draw2D, QuadsAreDrawnAtTheirPixelPlacesOverTheCameras) {
    Image twoTone(1, 2);
    twoTone.pixel(0, 0)[1] = 255;  // top green
    twoTone.pixel(0, 1)[2] = 255;  // bottom blue
    twoTone.pixel(0, 0)[3] = twoTone.pixel(0, 1)[3] = 255;
    RenderedWorld r([](Scene& s) { addCamera(s, {0, 0, -5}, {0, 0, 0}); });
    SKIP_WITHOUT_GL(r);
    Draw2D::clear();
    Draw2D::quad({10, 20, 30, 40}, {1, 0, 0, 1});
    Draw2D::quad({20, 30, 10, 10}, {1, 1, 1, 0.5f});  // over the red one, half see-through
    Draw2D::quad({100, 10, 20, 40}, {1, 1, 1, 1}, &twoTone);
    // The immediate-mode pass adds its quads during the frame.
    const Image& img = r.frame();
    EXPECT_EQ(pixelAt(img, {12, 22}), glm::ivec3(255, 0, 0));
    EXPECT_EQ(pixelAt(img, {38, 58}), glm::ivec3(255, 0, 0));
    EXPECT_EQ(pixelAt(img, {41, 61}), glm::ivec3(0, 0, 0));
    EXPECT_EQ(pixelAt(img, {9, 19}), glm::ivec3(0, 0, 0));
    glm::ivec3 blend = pixelAt(img, {25, 35});
    EXPECT_EQ(blend.r, 255);
    EXPECT_NEAR(blend.g, 128, 2);
    glm::ivec3 top = pixelAt(img, {110, 12});
    glm::ivec3 bottom = pixelAt(img, {110, 48});
    EXPECT_GT(top.g, 200);
    EXPECT_GT(bottom.b, 200);
    EXPECT_TRUE(Draw2D::quads().empty());  // the list is spent once drawn
    EXPECT_EQ(r.render.stats().quads, 3);
}
