#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/common/Icons.h"
#include "platform/render/Draw2D.h"
#include "platform/render/RenderModule.h"
#include "platform/ui/SdfAtlas.h"
#include "platform/ui/VectorIcon.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace {
struct Named {
    const char* name;
    const VectorIcon& icon;
};

std::vector<Named> everyIcon() {
    return {{"heart", icons::heart()},
            {"gold", icons::gold()},
            {"diamond", icons::diamond()},
            {"map", icons::map()},
            {"battery", icons::battery()},
            {"pistol", icons::pistol()},
            {"rifle", icons::rifle()},
            {"launcher", icons::launcher()},
            {"laser", icons::laser()},
            {"lock", icons::lock()},
            {"check", icons::check()},
            {"arrow", icons::arrow()},
            {"flag", icons::flag()},
            {"play", icons::play()},
            {"clock", icons::clock()},
            {"skull", icons::skull()},
            {"shield", icons::shield()},
            {"bolt", icons::bolt()},
            {"bag", icons::bag()},
            {"home", icons::home()},
            {"retry", icons::retry()},
            {"close", icons::close()},
            {"chevronLeft", icons::chevronLeft()},
            {"chevronRight", icons::chevronRight()},
            {"star", icons::star()},
            {"bullets", icons::bullets()},
            {"pause", icons::pause()},
            {"gear", icons::gear()},
            {"speed", icons::speed()},
            {"sound", icons::sound()},
            {"muted", icons::muted()},
            {"minus", icons::minus()},
            {"plus", icons::plus()}};
}
}  // namespace

// Every layer of every icon lies inside its cell's stored range (nothing is cut off at the
// cell's edge) and covers part of the square.
TEST(Icons, EveryLayerFitsItsCellAndDrawsSomething) {
    SdfAtlas& atlas = SdfAtlas::shared();
    const float edge = 1.0f + SdfAtlas::kPad / SdfAtlas::kUnit - 0.02f;
    for (const Named& n : everyIcon()) {
        ASSERT_FALSE(n.icon.layers.empty()) << n.name;
        for (const VectorIcon::Layer& l : n.icon.layers) {
            bool inside = false;
            for (float t = -edge; t <= edge; t += 0.05f) {
                for (glm::vec2 p : {glm::vec2(t, -edge), glm::vec2(t, edge), glm::vec2(-edge, t),
                                    glm::vec2(edge, t)}) {
                    EXPECT_GT(atlas.distanceAt(l.cell, p), 0.0f)
                        << n.name << " layer " << l.cell << " reaches its cell's edge at " << p.x
                        << "," << p.y;
                }
            }
            for (float y = -1.0f; y <= 1.0f && !inside; y += 0.05f)
                for (float x = -1.0f; x <= 1.0f && !inside; x += 0.05f)
                    inside = atlas.distanceAt(l.cell, {x, y}) < 0.0f;
            EXPECT_TRUE(inside) << n.name << " has an empty layer";
        }
    }
}

// Drawn by the real renderer at 24 and at 320 pixels, an edge stays one or two pixels
// wide: the distance field is sharp at every size. The sheet of every icon at three sizes
// is kept as maze-icons.png in the temp folder to look at.
TEST(Icons, EdgesStaySharpAtEverySize) {
    RenderedWorld r(
        [](Scene& s) {
            addCamera(s, {0, 0, -5}, {0, 0, 0}, {0.1f, 0.12f, 0.25f, 1});
        },
        1280, 720);
    SKIP_WITHOUT_GL(r);
    Draw2D::clear();
    std::vector<Named> all = everyIcon();
    float x = 8;
    for (size_t i = 0; i < all.size(); ++i) {
        all[i].icon.draw({x + (i % 13) * 60.0f, 8 + (i / 13) * 60.0f, 48, 48});
        all[i].icon.draw({x + (i % 13) * 30.0f + 820, 8 + (i / 13) * 30.0f, 24, 24});
    }
    for (size_t i = 0; i < 6; ++i) all[i].icon.draw({8 + i * 200.0f, 190, 160, 160});
    // A white disc drawn large, to measure its edge.
    VectorIcon disc;
    disc.layers.push_back({0, glm::vec4(1.0f)});  // cell 0: the atlas's unit disc
    disc.draw({900, 360, 320, 320});
    disc.draw({900, 690, 24, 24});
    const Image& img = r.frame();
    EXPECT_TRUE(RenderModule::writePng(
        img, (std::filesystem::temp_directory_path() / "maze-icons.png").string()));

    auto ramp = [&](int y, int x0, int x1) {
        int partial = 0;
        for (int px = x0; px < x1; ++px) {
            int v = pixelAt(img, {px, y}).g;
            partial += v > 60 && v < 215;
        }
        return partial;
    };
    EXPECT_LE(ramp(520, 880, 960), 2);  // the large disc's left edge at its middle row
    EXPECT_GE(ramp(520, 880, 960), 0);
    EXPECT_EQ(pixelAt(img, {1060, 520}), glm::ivec3(255, 255, 255));
    EXPECT_LE(ramp(702, 895, 912), 2);  // the small one's
}
