// A still camera's view of still pieces is kept as a picture and copied into later frames.
// Every frame here is checked against the same scene drawn without the kept picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/render/Renderer.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace {
// Sways a little every frame, so the renderer never takes it for a still piece.
class Sway : public Component {
public:
    void update() override {
        ++frames_;
        glm::vec3 p = home;
        p.x += 0.2f * std::sin(static_cast<float>(frames_));
        transform().setPosition(p);
    }
    glm::vec3 home{0.0f};

private:
    int frames_ = 0;
};

// A wall with a bright figure swaying right behind it, a marker box beside it, a floor and
// a sun, seen from a fixed camera; with a starry sky behind, if asked for.
void buildYard(Scene& s, bool keep, bool sky) {
    RenderSettings& settings = RenderSettings::of(s);
    settings.ambientColor = glm::vec3(0.25f);
    settings.keepStillPicture = keep;
    settings.sky.enabled = sky;
    settings.sky.stars = 1.0f;
    addCamera(s, {0, 4, -8}, {0, 0.5f, 0}, {0.1f, 0.1f, 0.4f, 1.0f});
    Material floor;
    floor.color = {0.5f, 0.5f, 0.5f, 1.0f};
    addMesh(s, "Floor", Mesh::plane(8, 8), {0, 0, 0}, floor);  // background around it
    Material wall;
    wall.color = {0.8f, 0.7f, 0.5f, 1.0f};
    addMesh(s, "Wall", Mesh::box({4, 2, 0.3f}), {0, 1, 0}, wall);
    Material marker;
    marker.color = {0.2f, 0.8f, 0.3f, 1.0f};
    addMesh(s, "Marker", Mesh::box(), {3, 0.5f, -2}, marker);
    Material glow;
    glow.color = {0, 0, 0, 1};
    glow.emission = {1, 0, 0};
    MeshRenderer& figure = addMesh(s, "Figure", Mesh::box({0.8f, 1.2f, 0.8f}), {0, 0.6f, 1}, glow);
    figure.gameObject().addComponent<Sway>().home = {0, 0.6f, 1};
    GameObject& sun = s.createObject("Sun");
    sun.transform().setEulerAngles({50, 20, 0});
    sun.addComponent<Light>(LightType::Directional).intensity = 0.8f;
}

// The kept picture drawn and laid into the window as the window's formats allow, or the
// way for every driver (RenderSettings::pictureShortcuts).
struct Yard {
    explicit Yard(bool shortcuts = true, bool sky = false)
        : kept([shortcuts, sky](Scene& s) {
              buildYard(s, true, sky);
              RenderSettings::of(s).pictureShortcuts = shortcuts;
          }),
          plain([sky](Scene& s) { buildYard(s, false, sky); }),
          shortcuts(shortcuts) {}
    RenderedWorld kept;
    RenderedWorld plain;
    bool shortcuts;
    Image keptFrame, plainFrame;

    // One frame of both, after the same change to each; the pictures must be the same, to
    // the pixel where the kept one is drawn as the window is (else a driver may put a
    // pixel on an edge on the other side offscreen).
    template <class Change>
    void frame(Change change) {
        change(kept.world.scene());
        change(plain.world.scene());
        keptFrame = kept.frame();
        plainFrame = plain.frame();
        EXPECT_LE(differingPixels(keptFrame, plainFrame, shortcuts ? 0 : 2),
                  shortcuts ? 0 : keptFrame.width * keptFrame.height / 200);
    }
    void frame() {
        frame([](Scene&) {});
    }
    // Frames until the kept picture is copied without being drawn in that frame (it takes
    // a few still frames).
    bool untilReused() {
        for (int i = 0; i < 30; ++i) {
            frame();
            if (stats().stillCopies == 1 && stats().stillDraws == 0) return true;
        }
        return false;
    }
    const RenderStats& stats() const { return kept.render.stats(); }
    glm::vec2 screenOf(glm::vec3 world) {
        return glm::vec2(
            kept.world.scene().find("Camera")->getComponent<Camera>()->worldToScreenPoint(world));
    }
};

void moveObject(Scene& s, const char* name, glm::vec3 to) {
    s.find(name)->transform().setPosition(to);
}
}  // namespace

// Nothing changes: the picture is drawn once and then copied, the figure behind the wall
// stays hidden (the copy keeps the wall's depth), and a figure that steps out is seen; with
// the picture in the window's formats and blitted, and in RGBA and drawn.
TEST(StillPicture, IsCopiedWhileStillAndKeepsWhatMovesBehindWallsHidden) {
    for (bool shortcuts : {true, false}) {
        SCOPED_TRACE(shortcuts ? "window's formats" : "for every driver");
        Yard y(shortcuts);
        SKIP_WITHOUT_GL(y.kept);
        ASSERT_TRUE(y.untilReused());
        y.frame();
        EXPECT_EQ(y.stats().stillCopies, 1);
        EXPECT_EQ(y.stats().stillDraws, 0) << "the picture is reused, not drawn again";
        EXPECT_EQ(y.stats().instances, 1) << "only the swaying figure is drawn";
        glm::vec2 wall = y.screenOf({0, 1.0f, -0.15f});
        glm::ivec3 w = pixelAt(y.keptFrame, wall);
        EXPECT_EQ(w, pixelAt(y.plainFrame, wall));
        EXPECT_GT(w.g, 60) << "the wall, not the red figure behind it: " << describe(w);

        y.frame([](Scene& s) { s.find("Figure")->getComponent<Sway>()->home = {-2.5f, 0.6f, -3}; });
        glm::vec2 figure = y.screenOf({-2.5f, 0.6f, -3.4f});
        EXPECT_EQ(y.stats().stillCopies, 1);
        glm::ivec3 f = pixelAt(y.keptFrame, figure);
        EXPECT_GT(f.r, 200) << describe(f);
        EXPECT_LT(f.g, 40) << describe(f);
    }
}

// A still piece that moves, a light that changes and a camera that moves each show in the
// very next frame, and the picture is drawn again once all is still again.
TEST(StillPicture, IsDrawnAgainWhenAStillPieceALightOrTheCameraChanges) {
    Yard y;
    SKIP_WITHOUT_GL(y.kept);
    ASSERT_TRUE(y.untilReused());
    glm::vec2 oldMarker = y.screenOf({3, 0.5f, -2.5f});
    glm::vec2 newMarker = y.screenOf({-3, 0.5f, -2.5f});
    glm::ivec3 markerColor = pixelAt(y.keptFrame, oldMarker);

    y.frame([](Scene& s) { moveObject(s, "Marker", {-3, 0.5f, -2}); });
    EXPECT_EQ(pixelAt(y.keptFrame, newMarker), pixelAt(y.plainFrame, newMarker));
    EXPECT_NE(pixelAt(y.keptFrame, oldMarker), markerColor) << "the marker left this place";
    ASSERT_TRUE(y.untilReused()) << "the picture is drawn anew with the marker moved";
    EXPECT_EQ(pixelAt(y.keptFrame, oldMarker), pixelAt(y.plainFrame, oldMarker));

    glm::vec2 wall = y.screenOf({1.0f, 1.5f, -0.15f});
    glm::ivec3 before = pixelAt(y.keptFrame, wall);
    y.frame([](Scene& s) { s.find("Sun")->getComponent<Light>()->intensity = 1.6f; });
    glm::ivec3 brighter = pixelAt(y.keptFrame, wall);
    EXPECT_GT(brighter.r, before.r + 20) << "the sun shines brighter";
    ASSERT_TRUE(y.untilReused());
    y.frame([](Scene& s) { RenderSettings::of(s).ambientColor = glm::vec3(0.0f); });
    EXPECT_LT(pixelAt(y.keptFrame, wall).r, brighter.r - 20) << "the ambient light went out";
    ASSERT_TRUE(y.untilReused());

    EXPECT_EQ(y.stats().stillPictures, 1);
    y.frame([](Scene& s) { moveObject(s, "Camera", {2, 4, -8}); });
    EXPECT_EQ(y.stats().stillPictures, 0) << "a picture whose view has gone is given back";
    y.frame([](Scene& s) { moveObject(s, "Camera", {4, 4, -8}); });
    EXPECT_EQ(y.stats().stillCopies, 0) << "a moving camera draws everything";
    ASSERT_TRUE(y.untilReused());
    EXPECT_EQ(y.stats().stillPictures, 1);
}

// Under a sky the picture holds the sky too, so a still frame draws none: a figure moving in
// front of the sky shows, and a new sky or a turned camera show in the very next frame.
TEST(StillPicture, HoldsTheSkyBehindWhatMoves) {
    Yard y(true, true);
    SKIP_WITHOUT_GL(y.kept);
    ASSERT_TRUE(y.untilReused());
    const glm::vec3 high{2.5f, 4.0f, 6.0f};  // the sky behind it, above the floor's far edge
    y.frame([&](Scene& s) { s.find("Figure")->getComponent<Sway>()->home = high; });
    EXPECT_EQ(y.stats().stillCopies, 1) << "the sky came with the still picture";
    glm::ivec3 f = pixelAt(y.keptFrame, y.screenOf(high));
    EXPECT_GT(f.r, 200) << "the figure, not the sky: " << describe(f);
    const glm::vec2 sky = y.screenOf({-3.0f, 6.0f, 8.0f});
    const glm::ivec3 before = pixelAt(y.keptFrame, sky);
    y.frame([](Scene& s) { RenderSettings::of(s).sky.horizon = {0.6f, 0.3f, 0.1f}; });
    EXPECT_GT(pixelAt(y.keptFrame, sky).r, before.r + 20) << "the new sky";
    ASSERT_TRUE(y.untilReused());
    y.frame([](Scene& s) { s.find("Camera")->transform().lookAt({1.0f, 2.0f, 0.0f}); });
    EXPECT_EQ(y.stats().stillCopies, 0) << "a turned camera draws everything";
    ASSERT_TRUE(y.untilReused()) << "and keeps a picture again once it holds still";
}

// A camera no longer drawn keeps its picture (it may come back to the same view) until
// another camera needs one.
TEST(StillPicture, ACameraNoLongerDrawnGivesItsPictureToTheNext) {
    Yard y;
    SKIP_WITHOUT_GL(y.kept);
    auto addSecond = [](Scene& s) {
        addCamera(s, {0, 6, -8}, {0, 0.5f, 0}, {0.1f, 0.1f, 0.4f, 1.0f}).setEnabled(false);
    };
    addSecond(y.kept.world.scene());
    addSecond(y.plain.world.scene());
    ASSERT_TRUE(y.untilReused());
    auto swap = [](Scene& s) {
        bool first = true;
        for (GameObject* o : s.findGameObjectsWithTag("MainCamera")) {
            o->getComponent<Camera>()->setEnabled(!first);
            first = false;
        }
    };
    y.frame(swap);
    EXPECT_EQ(y.stats().stillPictures, 1) << "the first camera's picture is kept meanwhile";
    ASSERT_TRUE(y.untilReused()) << "the second camera's picture";
    EXPECT_EQ(y.stats().stillPictures, 1) << "and only that one";
}

// A camera drawing into part of the screen, off its corner, under a starry graded sky: once
// its still pieces and the sky behind them come from its kept picture, the frame is the first one,
// drawn afresh, pixel for pixel (a picture read a pixel off shifts every edge and star).
TEST(StillPicture, APartScreenCamerasKeptPicturesMatchItsFirstFrame) {
    RenderedWorld r(
        [](Scene& s) {
            RenderSettings& rs = RenderSettings::of(s);
            rs.graded = true;
            rs.ambientColor = glm::vec3(0.2f);
            rs.sky.enabled = true;
            rs.sky.horizon = {0.3f, 0.3f, 0.5f};
            rs.sky.zenith = {0.0f, 0.0f, 0.1f};
            rs.sky.stars = 1.0f;
            Camera& c = addCamera(s, {0, 2, -8}, {0, 1.5f, 0});
            c.rect = {0.3f, 0.2f, 0.6f, 0.7f};
            Material wall;
            wall.color = {0.8f, 0.7f, 0.5f, 1.0f};
            addMesh(s, "Floor", Mesh::plane(8, 8), {0, 0, 0});
            addMesh(s, "Wall", Mesh::box({3, 2, 0.3f}), {-1, 1, 0}, wall);
            GameObject& sun = s.createObject("Sun");
            sun.transform().setEulerAngles({50, 20, 0});
            sun.addComponent<Light>(LightType::Directional).intensity = 0.8f;
        },
        200, 150);
    SKIP_WITHOUT_GL(r);
    const Image first = r.frame();
    bool kept = false;
    for (int i = 0; i < 30 && !kept; ++i) {
        const Image& now = r.frame();
        const RenderStats& st = r.render.stats();
        kept = st.stillCopies == 1 && st.stillDraws == 0;
        if (!kept) continue;
        int differing = 0;
        for (size_t p = 0; p < now.rgba.size(); p += 4)
            differing += std::memcmp(&now.rgba[p], &first.rgba[p], 3) != 0;
        EXPECT_EQ(differing, 0);
    }
    EXPECT_TRUE(kept) << "the picture was kept";
}
