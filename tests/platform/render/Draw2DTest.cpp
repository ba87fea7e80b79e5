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

// A coverage image (one byte a pixel: glyphs, distance fields) draws as white with that
// alpha, the same as the four-byte picture it stands for; and an image replaced in place by
// one of the other format is drawn from its new pixels.
TEST(Draw2D, CoverageImagesDrawAsWhiteWithTheirAlpha) {
    Image coverage(2, 1, Image::Format::Coverage);
    *coverage.pixel(0, 0) = 255;
    *coverage.pixel(1, 0) = 64;
    Image rgba(2, 1);
    for (int x = 0; x < 2; ++x) {
        std::uint8_t* p = rgba.pixel(x, 0);
        p[0] = p[1] = p[2] = 255;
        p[3] = coverage.alphaAt(x, 0);
    }
    RenderedWorld r([](Scene& s) { addCamera(s, {0, 0, -5}, {0, 0, 0}); });
    SKIP_WITHOUT_GL(r);
    auto draw = [&](const Image* left, const Image* right) {
        Draw2D::clear();
        Draw2D::quad({0, 0, 40, 20}, {1, 0.5f, 0, 1}, left);
        Draw2D::quad({0, 40, 40, 20}, {1, 0.5f, 0, 1}, right);
        return r.frame();
    };
    auto expectOrange = [](glm::ivec3 c) {
        EXPECT_EQ(c.r, 255);
        EXPECT_NEAR(c.g, 128, 1);
        EXPECT_EQ(c.b, 0);
    };
    Image img = draw(&coverage, &rgba);
    for (glm::vec2 p : {glm::vec2(5, 10), glm::vec2(35, 10)}) {
        EXPECT_EQ(pixelAt(img, p), pixelAt(img, p + glm::vec2(0, 40))) << p.x;
    }
    expectOrange(pixelAt(img, {5, 10}));
    EXPECT_LT(pixelAt(img, {35, 10}).r, 100);  // a quarter covered, over black

    Image swapped = rgba;
    rgba = coverage;  // same address, now coverage; the other now four bytes
    coverage = swapped;
    img = draw(&coverage, &rgba);
    expectOrange(pixelAt(img, {5, 10}));
    EXPECT_EQ(pixelAt(img, {35, 10}), pixelAt(img, {35, 50}));
}
