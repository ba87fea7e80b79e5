#include "platform/render/Draw2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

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

// The 2D list is kept drawn between frames and only its changed parts drawn again: every
// frame still shows exactly this frame's list (a moved quad leaves nothing behind where it
// was, a removed one is gone, a picture changed in place shows anew), and the kept frames
// match the first one, which was blended straight onto the frame.
TEST(Draw2D, AListKeptBetweenFramesShowsEachFramesQuads) {
    Image picture(1, 1);
    picture.pixel(0, 0)[0] = 255;
    picture.pixel(0, 0)[3] = 255;
    RenderedWorld r([](Scene& s) { addCamera(s, {0, 0, -5}, {0, 0, 0}, {0, 0, 0.4f, 1}); });
    SKIP_WITHOUT_GL(r);
    auto frameWith = [&](glm::vec2 square, bool withPicture) -> const Image& {
        Draw2D::clear();
        Draw2D::quad({0, 0, 160, 60}, {1, 1, 1, 0.3f});  // a see-through panel
        Draw2D::quad({square.x, square.y, 12, 12}, {0, 1, 0, 0.8f});
        if (withPicture) Draw2D::quad({120, 80, 20, 20}, {1, 1, 1, 1}, &picture);
        return r.frame();
    };
    const Image first = frameWith({10, 10}, true);
    frameWith({10, 10}, true);
    const Image kept = frameWith({10, 10}, true);
    int worst = 0;
    for (size_t i = 0; i < first.rgba.size(); ++i)
        worst = std::max(worst, std::abs(first.rgba[i] - kept.rgba[i]));
    EXPECT_LE(worst, 2) << "a kept frame looks like one blended quad by quad";

    const Image moved = frameWith({100, 30}, true);
    glm::ivec3 left = pixelAt(moved, {15, 15}), panel = pixelAt(first, {50, 30});
    glm::ivec3 off = glm::abs(left - panel);
    EXPECT_LE(std::max({off.r, off.g, off.b}), 2)
        << "only the panel where it was: " << describe(left);
    EXPECT_NEAR(pixelAt(moved, {105, 35}).g, pixelAt(first, {15, 15}).g, 2);
    EXPECT_NEAR(pixelAt(moved, {130, 90}).r, 255, 2);

    picture.pixel(0, 0)[0] = 0;
    picture.pixel(0, 0)[2] = 255;
    ++picture.version;
    const Image repainted = frameWith({100, 30}, true);
    EXPECT_GT(pixelAt(repainted, {130, 90}).b, 250) << describe(pixelAt(repainted, {130, 90}));
    EXPECT_LT(pixelAt(repainted, {130, 90}).r, 5);

    const Image removed = frameWith({100, 30}, false);
    EXPECT_EQ(pixelAt(removed, {130, 90}), glm::ivec3(0, 0, 102)) << "the camera's background";
}

// The kept layer holds the touched tiles only, each in a slot of its own (a quad across tiles
// drawn in pieces, a turned one kept to its tiles' slots): through frames in which quads move
// into new tiles (taking slots that others gave back), a panel grows over the whole screen and
// goes again, each kept frame looks like its list blended straight onto a new renderer's
// first frame.
TEST(Draw2D, AKeptListLooksBlendedStraightAsItsTilesComeAndGo) {
    auto build = [](Scene& s) { addCamera(s, {0, 0, -5}, {0, 0, 0}, {0, 0, 0.4f, 1}); };
    RenderedWorld kept(build);
    SKIP_WITHOUT_GL(kept);
    Image gradient(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            std::uint8_t* p = gradient.pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x * 32);
            p[1] = static_cast<std::uint8_t>(y * 32);
            p[3] = 200;
        }
    }
    std::vector<glm::vec2> squares = {{4, 4}, {40, 6}, {70, 50}, {130, 10}, {100, 95}, {8, 90}};
    auto frameOf = [&](RenderedWorld& r, bool wholePanel) -> const Image& {
        Draw2D::clear();
        Draw2D::quad({2, 2, 60, 24}, {1, 1, 1, 0.3f});
        // A picture across four tiles, and one turned across two.
        Draw2D::quad({20.5f, 20.25f, 30, 30}, {1, 1, 1, 1}, &gradient);
        Quad2D turned;
        turned.rect = {56, 66, 20, 12};
        turned.texture = &gradient;
        turned.rotation = 0.6f;
        Draw2D::add(turned);
        for (size_t i = 0; i < squares.size(); ++i)
            Draw2D::quad({squares[i].x, squares[i].y, 14, 10},
                         {0.2f * static_cast<float>(i), 1, 0.5f, 0.8f});
        if (wholePanel) Draw2D::quad({0, 0, 160, 120}, {1, 0.5f, 0, 0.25f});
        return r.frame();
    };
    struct Step {
        const char* what;
        size_t square;
        glm::vec2 to;
        bool wholePanel;
    };
    const std::vector<Step> steps = {
        {"as first drawn", 0, {4, 4}, false},
        {"a square into a tile no quad touched", 3, {140, 60}, false},
        {"another into the tile it left", 4, {135, 12}, false},
        {"one across four tiles", 1, {26, 58}, false},
        {"a panel over the whole screen", 2, {70, 50}, true},
        {"the panel gone", 2, {70, 50}, false},
        {"a square off the screen", 5, {-40, 90}, false},
    };
    for (const Step& step : steps) {
        squares[step.square] = step.to;
        frameOf(kept, step.wholePanel);
        const Image held = frameOf(kept, step.wholePanel);  // nothing drawn again in the layer
        RenderedWorld fresh(build);
        const Image& straight = frameOf(fresh, step.wholePanel);
        int worst = 0;
        for (size_t i = 0; i < held.rgba.size(); ++i)
            worst = std::max(worst, std::abs(held.rgba[i] - straight.rgba[i]));
        EXPECT_LE(worst, 2) << step.what;
    }
}

// An image changed in place where it says (Image::markChanged) has only that part sent
// again, and draws as one sent whole does; a change it does not mark sends it whole.
TEST(Draw2D, AnImageChangedWhereItSaysIsSentInPartAndDrawsAsSentWhole) {
    Image rgba(16, 16), coverage(16, 16, Image::Format::Coverage);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            std::uint8_t* p = rgba.pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x * 16);
            p[1] = static_cast<std::uint8_t>(y * 16);
            p[2] = 40;
            p[3] = 255;
            *coverage.pixel(x, y) = static_cast<std::uint8_t>((x + y) * 8);
        }
    }
    auto draw = [&](RenderedWorld& r) {
        Draw2D::clear();
        Draw2D::quad({0, 0, 64, 64}, {1, 1, 1, 1}, &rgba);
        Draw2D::quad({80, 0, 64, 64}, {1, 0.5f, 0, 1}, &coverage);
        return r.frame();
    };
    auto build = [](Scene& s) { addCamera(s, {0, 0, -5}, {0, 0, 0}); };
    RenderedWorld kept(build);
    SKIP_WITHOUT_GL(kept);
    draw(kept);
    const int whole = kept.render.stats().textureUploads;
    EXPECT_EQ(kept.render.stats().textureParts, 0);

    // Two marked changes to each before it is drawn again: their rects together.
    for (Image* img : {&rgba, &coverage}) {
        for (const Image::Rect& r : {Image::Rect{8, 4, 4, 4}, Image::Rect{2, 10, 3, 2}}) {
            for (int y = r.y; y < r.y + r.height; ++y) {
                for (int x = r.x; x < r.x + r.width; ++x) img->pixel(x, y)[0] = 255;
            }
            img->markChanged(r);
        }
    }
    const Image part = draw(kept);
    EXPECT_EQ(kept.render.stats().textureUploads, whole + 2);
    EXPECT_EQ(kept.render.stats().textureParts, 2);
    RenderedWorld fresh(build);
    EXPECT_EQ(part.rgba, draw(fresh).rgba);

    // Changed without a mark: sent whole.
    rgba.pixel(0, 0)[1] = 255;
    ++rgba.version;
    const Image unmarked = draw(kept);
    EXPECT_EQ(kept.render.stats().textureUploads, whole + 3);
    EXPECT_EQ(kept.render.stats().textureParts, 2);
    EXPECT_EQ(unmarked.rgba, draw(fresh).rgba);
}
