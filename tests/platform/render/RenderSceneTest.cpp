#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/Layers.h"
#include "platform/render/ProceduralTextures.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace {
bool isBright(glm::ivec3 c) {
    return c.r > 90 && c.g > 90 && c.b > 90;
}
bool isBlack(glm::ivec3 c) {
    return c.r < 8 && c.g < 8 && c.b < 8;
}
}  // namespace

// Camera at (0,1,-5) looking at the origin under a dark ambient: a spot light shows the box
// in front of it; a box outside the cone stays black (but covers the background); an
// emissive marker placed at +X glows on the right of the picture.
TEST(RenderScene, SpotLitBoxWhereTheCameraLooksAndDarknessWhereNothingIsLit) {
    RenderedWorld r([](Scene& s) {
        RenderSettings::of(s).ambientColor = glm::vec3(0.0f);
        addCamera(s, {0, 1, -5}, {0, 0, 0}, {0.0f, 0.0f, 0.4f, 1.0f});
        auto box = Mesh::box();
        addMesh(s, "Lit", box, {0, 0, 0});
        addMesh(s, "Unlit", box, {-2.2f, 0, 0});
        Material glow;
        glow.color = glm::vec4(0, 0, 0, 1);
        glow.emission = glm::vec3(1, 0, 0);
        addMesh(s, "Marker", box, {2.2f, 0, 0}, glow);
        Light& spot = addLight(s, LightType::Spot, {0, 1, -3}, 10.0f, 2.0f);
        spot.spotAngle = 25.0f;
        spot.transform().lookAt({0, 0, 0});
    });
    SKIP_WITHOUT_GL(r);
    const Image& img = r.frame();
    ASSERT_EQ(img.width, 160);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);

    glm::vec3 lit = cam->worldToScreenPoint({0, 0, -0.5f});
    glm::vec3 unlit = cam->worldToScreenPoint({-2.2f, 0, -0.5f});
    glm::vec3 marker = cam->worldToScreenPoint({2.2f, 0, -0.5f});
    EXPECT_TRUE(isBright(pixelAt(img, lit))) << describe(pixelAt(img, lit));
    EXPECT_TRUE(isBlack(pixelAt(img, unlit))) << describe(pixelAt(img, unlit));
    glm::ivec3 m = pixelAt(img, marker);
    EXPECT_GT(m.r, 200);
    EXPECT_LT(m.g + m.b, 20);
    EXPECT_GT(marker.x, img.width * 0.5f) << "+X must be on the right of the picture";
    EXPECT_LT(unlit.x, img.width * 0.5f);
    EXPECT_EQ(pixelAt(img, {2, 2}), glm::ivec3(0, 0, 102));  // background colour
    // The marker's draw lies outside the cone, so the spot is bound to the boxes' draw only.
    EXPECT_EQ(r.render.stats().pointLightsBound, 1);
}

TEST(RenderScene, AmbientAndDirectionalLightChangeAtRunTime) {
    RenderedWorld r([](Scene& s) {
        RenderSettings::of(s).ambientColor = glm::vec3(0.0f);
        addCamera(s, {0, 1, -5}, {0, 0, 0});
        addMesh(s, "Box", Mesh::box(), {0, 0, 0});
        GameObject& sun = s.createObject("Sun");
        sun.transform().setEulerAngles({50, 0, 0});  // shining forward and down
        sun.addComponent<Light>(LightType::Directional);
        sun.setActive(false);
    });
    SKIP_WITHOUT_GL(r);
    Scene& s = r.world.scene();
    GameObject* sun = nullptr;
    for (const auto& o : s.objects()) {
        if (o->name() == "Sun") sun = o.get();
    }
    ASSERT_NE(sun, nullptr);
    glm::vec2 centre = glm::vec2(Camera::main()->worldToScreenPoint({0, 0, -0.5f}));
    EXPECT_TRUE(isBlack(pixelAt(r.frame(), centre)));

    RenderSettings::of(s).ambientColor = glm::vec3(0.5f);
    glm::ivec3 ambient = pixelAt(r.frame(), centre);
    EXPECT_NEAR(ambient.r, 128, 2);

    sun->setActive(true);
    glm::ivec3 sunlit = pixelAt(r.frame(), centre);
    EXPECT_GT(sunlit.r, ambient.r + 40);
}

// Forty floor tiles in a row across several chunks, each under its own short-range point
// light: every tile is lit, though one draw could take only a few of the twenty lights.
TEST(RenderScene, DozensOfPointLightsEachReachTheirOwnPartOfAGroup) {
    constexpr int kTiles = 40;
    RenderedWorld r(
        [](Scene& s) {
            RenderSettings::of(s).ambientColor = glm::vec3(0.0f);
            Camera& c = addCamera(s, {40, 60, 0}, {40, 0, 0});
            c.transform().setEulerAngles({90, 0, 0});
            c.fieldOfView = 20.0f;
            auto tile = Mesh::plane(2.0f, 2.0f);
            for (int i = 0; i < kTiles; ++i) addMesh(s, "Tile", tile, {1.0f + 2.0f * i, 0, 0});
            for (int i = 0; i < kTiles / 2; ++i)
                addLight(s, LightType::Point, {2.0f + 4.0f * i, 0.5f, 0}, 1.6f, 1.5f);
        },
        400, 100);
    SKIP_WITHOUT_GL(r);
    const Image& img = r.frame();
    const RenderStats& st = r.render.stats();
    EXPECT_EQ(st.instances, kTiles);
    EXPECT_LT(st.drawCalls, kTiles / 4);
    int lit = 0;
    for (int i = 0; i < kTiles / 2; ++i) {
        glm::vec3 p = Camera::main()->worldToScreenPoint({2.0f + 4.0f * i, 0, 0});
        if (pixelAt(img, p).r > 60)
            ++lit;
        else
            ADD_FAILURE() << i << " at " << p.x << "," << p.y << " " << describe(pixelAt(img, p));
    }
    EXPECT_EQ(lit, kTiles / 2);
}

// 2,205 pieces of one mesh and material (the size of the largest maze) take a few instanced
// draws, and their matrices are sent again only when something moved.
// GPU copies a frame did not use are kept for a while, unless a new scene has just come in:
// then the first frame after it frees them, and a piece of the last scene shown again is
// sent again; what that frame drew stays.
TEST(RenderScene, ANewScenesFirstFrameFreesTheCopiesItDidNotUse) {
    for (bool newScene : {false, true}) {
        RenderedWorld r([](Scene& s) {
            addCamera(s, {0, 1, -5}, {0, 0, 0});
            addMesh(s, "Stays", Mesh::box(), {-1, 0, 0});
            addMesh(s, "Goes", Mesh::sphere(0.5f, 12, 8), {1, 0, 0});
            addLight(s, LightType::Point, {0, 2, -2}, 10.0f);
        });
        SKIP_WITHOUT_GL(r);
        r.frame();
        ASSERT_EQ(r.render.stats().meshUploads, 2);
        GameObject* goes = r.world.scene().find("Goes");
        goes->setActive(false);
        if (newScene) r.render.sceneLoaded(r.world.scene());
        r.frame();
        r.frame();
        EXPECT_EQ(r.render.stats().meshUploads, 0) << newScene;
        goes->setActive(true);
        r.frame();
        EXPECT_EQ(r.render.stats().meshUploads, newScene ? 1 : 0) << newScene;
    }
}

// A new scene that draws nothing in 3D (a menu) gives back what the last one drew with: its
// light volume is baked again, and its programs and sky built again, once a scene draws
// them again, which then looks as it did.
TEST(RenderScene, ANewSceneWithNothingIn3dGivesBackWhatTheLastDrewWith) {
    RenderedWorld r([](Scene& s) {
        RenderSettings::of(s).sky.enabled = true;
        Camera& c = addCamera(s, {0, 10, 0}, {0, 0, 0});
        c.transform().setEulerAngles({80, 0, 0});
        addMesh(s, "Floor", Mesh::plane(12, 12), {0, 0, 0});
        addLight(s, LightType::Point, {0, 0.5f, 0}, 3.0f).isStatic = true;
        addLight(s, LightType::Point, {2, 0.5f, 0}, 3.0f);
    });
    SKIP_WITHOUT_GL(r);
    Scene& scene = r.world.scene();
    const Image first = r.frame();
    ASSERT_EQ(r.render.stats().lightBakes, 1);
    GameObject* floor = scene.find("Floor");
    floor->setActive(false);
    RenderSettings::of(scene).sky.enabled = false;
    r.render.sceneLoaded(scene);
    r.frame();
    floor->setActive(true);
    RenderSettings::of(scene).sky.enabled = true;
    r.render.sceneLoaded(scene);
    const Image again = r.frame();
    EXPECT_EQ(r.render.stats().lightBakes, 1) << "the volume was given back";
    int worst = 0;
    for (size_t i = 0; i < first.rgba.size(); ++i)
        worst = std::max(worst, std::abs(first.rgba[i] - again.rgba[i]));
    EXPECT_LE(worst, 1);
}

TEST(RenderScene, IdenticalPiecesShareInstancedDrawsAndUploadOnlyOnChange) {
    RenderedWorld r([](Scene& s) {
        Camera& c = addCamera(s, {50, 150, 50}, {50, 0, 50});
        c.transform().setEulerAngles({90, 0, 0});
        c.fieldOfView = 60.0f;
        auto box = Mesh::box({1.8f, 1.0f, 0.2f});
        Material stone;
        stone.texture = ProceduralTextures::stoneWall(64);
        for (int i = 0; i < 2205; ++i) {
            addMesh(s, "Wall", box,
                    {static_cast<float>(i % 45) * 2.2f, 0, static_cast<float>(i / 45) * 2.2f},
                    stone);
        }
        addLight(s, LightType::Point, {50, 3, 50}, 30.0f);
    });
    SKIP_WITHOUT_GL(r);
    r.frame();
    const RenderStats& st = r.render.stats();
    EXPECT_EQ(st.instances, 2205);
    EXPECT_EQ(st.triangles, 2205 * 12);  // a box is 12 triangles
    // 99 x 106 units of ground in 16-unit chunks.
    EXPECT_LE(st.drawCalls, 7 * 7);
    EXPECT_EQ(st.meshUploads, 1);

    r.frame();
    EXPECT_EQ(r.render.stats().instanceUploads, 0);
    EXPECT_EQ(r.render.stats().meshUploads, 0);

    r.world.scene().find("Wall")->transform().translate({0, 0.5f, 0});
    r.frame();
    EXPECT_EQ(r.render.stats().instanceUploads, 1);
}

// Two cameras at once: the second draws over the top-right quarter after the first, and a
// disabled camera draws nothing.
TEST(RenderScene, CamerasDrawInDepthOrderIntoTheirViewports) {
    RenderedWorld r([](Scene& s) {
        addCamera(s, {0, 0, -5}, {0, 0, 0}, {1, 0, 0, 1});
        Camera& corner = addCamera(s, {0, 0, -5}, {0, 0, 0}, {0, 0, 1, 1});
        corner.gameObject().setTag("Untagged");
        corner.depth = 1.0f;
        corner.rect = {0.5f, 0.5f, 0.5f, 0.5f};
        Camera& off = addCamera(s, {0, 0, -5}, {0, 0, 0}, {0, 1, 0, 1});
        off.gameObject().setTag("Untagged");
        off.depth = 2.0f;
        off.setEnabled(false);
    });
    SKIP_WITHOUT_GL(r);
    const Image& img = r.frame();
    EXPECT_EQ(pixelAt(img, {150, 10}), glm::ivec3(0, 0, 255));  // top right
    EXPECT_EQ(pixelAt(img, {10, 110}), glm::ivec3(255, 0, 0));  // bottom left
    EXPECT_EQ(pixelAt(img, {10, 10}), glm::ivec3(255, 0, 0));   // top left
    EXPECT_EQ(r.render.stats().cameras, 2);
}

// A weapon camera: the main camera leaves the weapon layer out, the second camera draws that
// layer alone after clearing the depth, so a piece behind a wall still shows over it and
// nothing is drawn twice.
TEST(RenderScene, CullingMasksLetASecondCameraDrawOneLayerOverTheFirst) {
    constexpr int kWeaponLayer = 12;
    RenderedWorld r([](Scene& s) {
        Material red, green;
        red.color = green.color = glm::vec4(0, 0, 0, 1);
        red.emission = {1, 0, 0};
        green.emission = {0, 1, 0};
        addMesh(s, "Wall", Mesh::box({3, 3, 0.2f}), {0, 0, 0}, red);
        addMesh(s, "Gun", Mesh::box({0.5f, 0.5f, 0.5f}), {0, 0, 1}, green)
            .gameObject()
            .setLayer(kWeaponLayer);
        Camera& main = addCamera(s, {0, 0, -5}, {0, 0, 0}, {0, 0, 1, 1});
        main.cullingMask = ~Layers::mask(kWeaponLayer);
        Camera& weapon = addCamera(s, {0, 0, -5}, {0, 0, 0});
        weapon.gameObject().setTag("Untagged");
        weapon.depth = 1.0f;
        weapon.clearFlags = CameraClear::DepthOnly;
        weapon.cullingMask = Layers::mask(kWeaponLayer);
    });
    SKIP_WITHOUT_GL(r);
    const Image& img = r.frame();
    EXPECT_EQ(pixelAt(img, {80, 60}), glm::ivec3(0, 255, 0));  // the gun, over the wall
    EXPECT_EQ(pixelAt(img, {55, 60}), glm::ivec3(255, 0, 0));  // the wall around it
    EXPECT_EQ(pixelAt(img, {2, 2}), glm::ivec3(0, 0, 255));    // the main camera's sky
    EXPECT_EQ(r.render.stats().instances, 2);                  // each piece drawn once
}

// Seen from above with the camera's up along +Z, a texture's top rows lie toward +Z.
TEST(RenderScene, TexturesAppearUprightOnMeshes) {
    RenderedWorld r([](Scene& s) {
        RenderSettings::of(s).ambientColor = glm::vec3(1.0f);
        Camera& c = addCamera(s, {0, 3, 0}, {0, 0, 0});
        c.transform().setEulerAngles({90, 0, 0});
        auto tex = std::make_shared<Image>(2, 2);
        for (int x = 0; x < 2; ++x) {
            tex->pixel(x, 0)[0] = 255;  // top row red
            tex->pixel(x, 1)[1] = 255;  // bottom row green
            tex->pixel(x, 0)[3] = tex->pixel(x, 1)[3] = 255;
        }
        Material m;
        m.texture = tex;
        addMesh(s, "Floor", Mesh::plane(4, 4), {0, 0, 0}, m);
    });
    SKIP_WITHOUT_GL(r);
    const Image& img = r.frame();
    glm::ivec3 top = pixelAt(img, {80, 45});
    glm::ivec3 bottom = pixelAt(img, {80, 75});
    EXPECT_GT(top.r, 150);
    EXPECT_LT(top.g, 100);
    EXPECT_GT(bottom.g, 150);
    EXPECT_LT(bottom.r, 100);
}

// Moving pieces that look alike take one draw though each stands in a chunk of its own (the
// figures of a maze seen whole); one that takes a light of its own is drawn apart, lit.
TEST(RenderScene, MovingPiecesThatLookAlikeShareOneDrawAcrossChunks) {
    constexpr int kPieces = 5;
    RenderedWorld r([](Scene& s) {
        RenderSettings::of(s).ambientColor = glm::vec3(0.3f);
        Camera& c = addCamera(s, {40, 60, 8}, {40, 0, 8});
        c.transform().setEulerAngles({90, 0, 0});
        Material m;
        m.color = {0.8f, 0.5f, 0.3f, 1.0f};
        auto box = Mesh::box(glm::vec3(5.0f));
        for (int i = 0; i < kPieces; ++i) addMesh(s, "Piece", box, {20.0f * i, 0, 8}, m);
    });
    SKIP_WITHOUT_GL(r);
    int frames = 0;
    auto frame = [&r, &frames] {  // every piece moves a little each frame
        float lift = 0.1f * static_cast<float>(++frames % 2);
        for (MeshRenderer* p : r.world.scene().findObjectsOfType<MeshRenderer>()) {
            glm::vec3 at = p->transform().position();
            p->transform().setPosition({at.x, lift, at.z});
        }
        return r.frame();
    };
    Image plain = frame();
    EXPECT_EQ(r.render.stats().instances, kPieces);
    EXPECT_EQ(r.render.stats().drawCalls, 1);
    auto at = [](const Image& img, int i) {
        return pixelAt(img, glm::vec2(Camera::main()->worldToScreenPoint({20.0f * i, 2.5f, 8})));
    };
    for (int i = 0; i < kPieces; ++i) EXPECT_GT(at(plain, i).r, 60) << "piece " << i;

    addLight(r.world.scene(), LightType::Point, {0, 4, 8}, 4.0f, 2.0f);
    Image lit = frame();
    EXPECT_EQ(r.render.stats().drawCalls, 2);
    EXPECT_GT(at(lit, 0).r, at(plain, 0).r + 20);
    EXPECT_EQ(at(lit, kPieces - 1), at(plain, kPieces - 1));
}

// Opaque copies of one piece at one place are drawn once and look the same; see-through
// copies each blend. Pieces out of view are not drawn at all.
TEST(RenderScene, OpaqueDuplicatesDrawOnceAndPiecesOutOfViewNotAtAll) {
    auto build = [](int copies) {
        return [copies](Scene& s) {
            RenderSettings::of(s).ambientColor = glm::vec3(0.6f);
            addCamera(s, {0, 0, -5}, {0, 0, 0});
            auto box = Mesh::box();
            for (int i = 0; i < copies; ++i) addMesh(s, "Wall", box, {0, 0, 0});
            Material glass;
            glass.color = {0.2f, 0.4f, 1.0f, 0.3f};
            for (int i = 0; i < copies; ++i) addMesh(s, "Glass", box, {1.2f, 0, -1}, glass);
            addMesh(s, "Behind", box, {0, 0, -20});
        };
    };
    RenderedWorld once(build(1)), twice(build(2));
    SKIP_WITHOUT_GL(once);
    Image a = once.frame(), b = twice.frame();
    EXPECT_EQ(once.render.stats().instances, 2);
    EXPECT_EQ(twice.render.stats().instances, 3);  // one wall, two panes
    glm::vec2 wall = glm::vec2(Camera::main()->worldToScreenPoint({-0.2f, 0, -0.5f}));
    glm::vec2 pane = glm::vec2(Camera::main()->worldToScreenPoint({1.4f, 0.2f, -1.5f}));
    EXPECT_EQ(pixelAt(a, wall), pixelAt(b, wall));
    EXPECT_GT(pixelAt(b, pane).b, pixelAt(a, pane).b + 10) << "two panes blend twice";
}

// A camera whose whole viewport a later camera clears (the overview over the follow
// camera) is not drawn; the picture is the later camera's.
TEST(RenderScene, ACameraHiddenByALaterFullClearIsSkipped) {
    RenderedWorld r([](Scene& s) {
        addCamera(s, {0, 0, -5}, {0, 0, 0}, {1, 0, 0, 1});
        addMesh(s, "Box", Mesh::box(), {0, 0, 0});
        Camera& over = addCamera(s, {0, 0, -5}, {0, 0, 0}, {0, 1, 0, 1});
        over.gameObject().setTag("Untagged");
        over.depth = 1.0f;
    });
    SKIP_WITHOUT_GL(r);
    const Image& img = r.frame();
    EXPECT_EQ(r.render.stats().cameras, 1);
    EXPECT_EQ(r.render.stats().instances, 1);  // the box, seen once
    EXPECT_EQ(pixelAt(img, {2, 2}), glm::ivec3(0, 255, 0));
}

// A static light is baked into the light volume once: it lights the floor under it as a
// live light of the same settings does (by distance), fades to nothing at its range, and
// is baked again only when it changes.
TEST(RenderScene, StaticLightsAreBakedOnceAndLightByDistance) {
    auto build = [](bool isStatic) {
        return [isStatic](Scene& s) {
            RenderSettings::of(s).ambientColor = glm::vec3(0.0f);
            Camera& c = addCamera(s, {0, 10, 0}, {0, 0, 0});
            c.transform().setEulerAngles({90, 0, 0});
            addMesh(s, "Floor", Mesh::plane(12, 12), {0, 0, 0});
            Light& l = addLight(s, LightType::Point, {0, 0.5f, 0}, 3.0f, 1.0f);
            l.isStatic = isStatic;
        };
    };
    RenderedWorld baked(build(true)), live(build(false));
    SKIP_WITHOUT_GL(baked);
    Image b = baked.frame(), l = live.frame();
    EXPECT_EQ(baked.render.stats().bakedLights, 1);
    EXPECT_EQ(baked.render.stats().lightBakes, 1);
    EXPECT_EQ(baked.render.stats().pointLightsBound, 0);
    EXPECT_EQ(live.render.stats().bakedLights, 0);
    Camera* cam = Camera::main();
    glm::vec2 under = glm::vec2(cam->worldToScreenPoint({0, 0, 0}));
    glm::vec2 near = glm::vec2(cam->worldToScreenPoint({1.5f, 0, 0}));
    glm::vec2 beyond = glm::vec2(cam->worldToScreenPoint({4.0f, 0, 0}));
    EXPECT_GT(pixelAt(b, under).r, 120) << describe(pixelAt(b, under));
    EXPECT_GT(pixelAt(b, under).r, pixelAt(b, near).r + 30);
    EXPECT_GT(pixelAt(b, near).r, 20);
    EXPECT_TRUE(isBlack(pixelAt(b, beyond))) << describe(pixelAt(b, beyond));
    // Straight below the light the floor faces it, so baked and live agree there.
    EXPECT_NEAR(pixelAt(b, under).r, pixelAt(l, under).r, 255 * 0.35);

    baked.frame();
    EXPECT_EQ(baked.render.stats().lightBakes, 0);
    GameObject* light = baked.world.scene().find("Light");
    light->transform().setPosition({3.0f, 0.5f, 0});
    Image moved = baked.frame();
    EXPECT_EQ(baked.render.stats().lightBakes, 1);
    EXPECT_GT(pixelAt(moved, beyond).r, 60) << "the light moved toward +x";
    light->setActive(false);
    Image off = baked.frame();
    EXPECT_EQ(baked.render.stats().bakedLights, 0);
    EXPECT_TRUE(isBlack(pixelAt(off, beyond)));
}

// The baked light varies with height as with distance across: on a wall facing a static
// lamp it is brightest at the lamp's height and falls off alike above and below it.
TEST(RenderScene, BakedLightPeaksAtTheLampsHeightOnAWall) {
    RenderedWorld r([](Scene& s) {
        RenderSettings::of(s).ambientColor = glm::vec3(0.0f);
        addCamera(s, {0, 1, -4}, {0, 1, 1});
        addMesh(s, "Wall", Mesh::box(), {0, 0, 1}).transform().setLocalScale({8, 8, 0.2f});
        addLight(s, LightType::Point, {0, 1, 0.3f}, 3.0f, 1.0f).isStatic = true;
    });
    SKIP_WITHOUT_GL(r);
    const Image& img = r.frame();
    ASSERT_EQ(r.render.stats().bakedLights, 1);
    auto at = [&](float y) {
        return pixelAt(img, glm::vec2(Camera::main()->worldToScreenPoint({0, y, 0.9f}))).r;
    };
    int level = at(1.0f), above = at(2.2f), below = at(-0.2f);
    EXPECT_GT(level, above + 20);
    EXPECT_NEAR(above, below, 4) << above << " above, " << below << " below";
    EXPECT_GT(above, 10);
}

// Opaque pieces are drawn nearest first, so where one hides another the hidden one fails
// the depth test and is never shaded: each covered pixel is shaded once, whether the two
// share a draw, are drawn apart in one chunk or stand in different chunks, though the far
// one is made first.
TEST(RenderScene, APieceHiddenBehindANearerOneIsNotShaded) {
    struct Case {
        const char* name;
        bool sameLook;
        glm::vec3 farAt;
        glm::vec3 farSize;
    };
    const Case cases[] = {
        {"one draw", true, {0, 0, 4}, {8, 8, 0.5f}},
        {"two draws", false, {0, 0, 4}, {8, 8, 0.5f}},
        {"two chunks", false, {0, 0, 20}, {24, 24, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderedWorld r([&c](Scene& s) {
            RenderSettings::of(s).countShading = true;
            addCamera(s, {0, 0, -6}, {0, 0, 0});
            Material farLook;
            if (!c.sameLook) farLook.color = {0.3f, 0.6f, 0.9f, 1.0f};
            // Both boxes of one mesh, so they may share a draw; the far one scaled.
            MeshRenderer& far = addMesh(s, "Far", Mesh::box(), c.farAt, farLook);
            far.transform().setLocalScale(c.farSize);
            addMesh(s, "Near", Mesh::box(), {0, 0, 0}).transform().setLocalScale(glm::vec3(1.5f));
        });
        SKIP_WITHOUT_GL(r);
        r.frame();
        const RenderStats& st = r.render.stats();
        EXPECT_EQ(st.instances, 2);
        EXPECT_GT(st.coveredPixels, 160 * 120 / 5) << "the far box shows around the near one";
        EXPECT_EQ(st.shadedFragments, st.coveredPixels);
    }
}

// What changes between frames shows in the next one: a piece follows its parent's move, takes
// a new colour (its twin keeps the old one), and pieces disabled, added or deactivated under a
// deactivated parent leave or join the picture.
TEST(RenderScene, ChangesAfterAFrameShowInTheNext) {
    RenderedWorld r([](Scene& s) {
        RenderSettings::of(s).ambientColor = glm::vec3(0.6f);
        addCamera(s, {0, 0, -5}, {0, 0, 0}, {0, 0, 1, 1});
        GameObject& cart = s.createObject("Cart");
        cart.transform().setPosition({-1.5f, 0, 0});
        GameObject& load = s.createObject("Load", &cart.transform());
        load.addComponent<MeshRenderer>(Mesh::box(), Material{});
        auto box = Mesh::box();  // one mesh: the twins share a batch until one changes colour
        addMesh(s, "Lone", box, {1.5f, 0, 0});
        addMesh(s, "Twin", box, {1.5f, 1.5f, 0});
    });
    SKIP_WITHOUT_GL(r);
    Scene& s = r.world.scene();
    auto shows = [&](const Image& img, glm::vec3 at) {
        glm::vec2 p = glm::vec2(Camera::main()->worldToScreenPoint(at));
        return pixelAt(img, p) != glm::ivec3(0, 0, 255);
    };
    const glm::vec3 cartFace{-1.5f, 0, -0.5f}, movedFace{-1.5f, 1.5f, -0.5f},
        loneFace{1.5f, 0, -0.5f}, newFace{0, -1.5f, -0.5f};
    Image img = r.frame();
    EXPECT_TRUE(shows(img, cartFace));
    EXPECT_TRUE(shows(img, loneFace));

    s.find("Cart")->transform().translate({0, 1.5f, 0});
    img = r.frame();
    EXPECT_FALSE(shows(img, cartFace)) << "the load must move with its cart";
    EXPECT_TRUE(shows(img, movedFace));

    s.find("Lone")->getComponent<MeshRenderer>()->material.color = {1, 0, 0, 1};
    img = r.frame();
    glm::ivec3 lone = pixelAt(img, glm::vec2(Camera::main()->worldToScreenPoint(loneFace)));
    glm::ivec3 twin =
        pixelAt(img, glm::vec2(Camera::main()->worldToScreenPoint({1.5f, 1.5f, -0.5f})));
    EXPECT_GT(lone.r, 100);
    EXPECT_LT(lone.g + lone.b, 20) << "the piece takes its new colour";
    EXPECT_GT(twin.g, 100) << "and its twin keeps its own";

    s.find("Lone")->getComponent<MeshRenderer>()->setEnabled(false);
    addMesh(s, "New", Mesh::box(), {0, -1.5f, 0});
    img = r.frame();
    EXPECT_FALSE(shows(img, loneFace));
    EXPECT_TRUE(shows(img, newFace));
    EXPECT_EQ(r.render.stats().instances, 3);

    s.find("Cart")->setActive(false);
    img = r.frame();
    EXPECT_FALSE(shows(img, movedFace));
    EXPECT_EQ(r.render.stats().instances, 2);
}
