// The graded look (linear light, fog, tone map, sky) and the effect facilities: the
// flashlight's shadow, glowing particles and beams, short-lived lights and the screen
// overlay, each checked in the picture it makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Beam.h"
#include "platform/render/LightFalloff.h"
#include "platform/render/LightFlashes.h"
#include "platform/render/Particles.h"
#include "platform/render/ScreenEffects.h"
#include "platform/render/SkyDome.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace {
int luma(glm::ivec3 c) {
    return (c.r * 299 + c.g * 587 + c.b * 114) / 1000;
}

// A floor seen from above under a dim ambient.
Camera& floorFromAbove(Scene& s, float ambient = 0.0f) {
    RenderSettings::of(s).ambientColor = glm::vec3(ambient);
    Camera& c = addCamera(s, {0, 10, 0}, {0, 0, 0});
    c.transform().setEulerAngles({90, 0, 0});
    addMesh(s, "Floor", Mesh::box({12, 0.1f, 12}), {0, -0.05f, 0});
    return c;
}

int largestDifference(glm::ivec3 a, glm::ivec3 b) {
    glm::ivec3 d = glm::abs(a - b);
    return std::max({d.r, d.g, d.b});
}

glm::vec2 screenOf(glm::vec3 world) {
    return glm::vec2(Camera::main()->worldToScreenPoint(world));
}
}  // namespace

// Graded, a dim ambient reads brighter than the same light added on coded colours (the
// gamma), a bright light rolls off below white instead of clipping, and fog fades the far
// end of a corridor into its colour until, past its end, nothing is drawn at all.
TEST(RenderLook, GradedLightGammaToneMapAndFog) {
    auto build = [](bool graded, bool fog = true) {
        return [graded, fog](Scene& s) {
            RenderSettings& rs = RenderSettings::of(s);
            rs.ambientColor = glm::vec3(0.05f);
            rs.graded = graded;
            rs.fogColor = glm::vec3(0.0f, 0.0f, 0.02f);
            rs.fogStart = 6.0f;
            rs.fogEnd = fog ? 16.0f : 6.0f;
            addCamera(s, {0, 1, -2}, {0, 1, 10});
            auto wall = Mesh::box({2, 2, 0.2f});
            addMesh(s, "Near", wall, {-1.2f, 1, 2});
            addMesh(s, "Lit", wall, {1.2f, 1, 2});
            addMesh(s, "Mid", wall, {0, 1, 12});
            addMesh(s, "Far", wall, {0, 1, 30});
            addLight(s, LightType::Point, {1.2f, 1, 1.0f}, 3.0f, 6.0f);
        };
    };
    RenderedWorld plain(build(false)), graded(build(true)), clear(build(true, false));
    SKIP_WITHOUT_GL(plain);
    Image a = plain.frame(), b = graded.frame(), c = clear.frame();
    glm::vec2 near = screenOf({-1.2f, 1, 1.9f}), mid = screenOf({0, 1, 11.9f});
    glm::vec2 lit = screenOf({1.2f, 1, 1.9f});
    EXPECT_GT(luma(pixelAt(b, near)), luma(pixelAt(a, near)) + 20) << "gamma lifts the dim";
    EXPECT_EQ(pixelAt(a, lit).r, 255) << "ungraded, a strong light clips";
    EXPECT_LT(pixelAt(b, lit).r, 253) << "graded, it rolls off";
    EXPECT_GT(pixelAt(b, lit).r, 150);
    EXPECT_LT(luma(pixelAt(b, mid)), luma(pixelAt(b, near)) / 2) << "fog darkens with distance";
    EXPECT_EQ(graded.render.stats().instances, 3) << "the wall past the fog is not drawn";
    EXPECT_EQ(plain.render.stats().instances, 4) << "ungraded scenes have no fog";
    // Graded without fog: lit the same, nothing fades or goes.
    EXPECT_EQ(pixelAt(c, near), pixelAt(b, near));
    EXPECT_EQ(pixelAt(c, lit), pixelAt(b, lit));
    EXPECT_GT(luma(pixelAt(c, mid)), luma(pixelAt(b, mid)) + 10) << "no fog by distance";
    EXPECT_EQ(clear.render.stats().instances, 4);
}

// Where no surface is, the sky shows: a gradient lighter at the horizon than at the top.
TEST(RenderLook, SkyFillsWhatNoSurfaceCovers) {
    RenderedWorld r([](Scene& s) {
        RenderSettings& rs = RenderSettings::of(s);
        rs.sky.enabled = true;
        rs.sky.horizon = {0.3f, 0.3f, 0.5f};
        rs.sky.zenith = {0.0f, 0.0f, 0.1f};
        addCamera(s, {0, 1, 0}, {0, 2, 10});
        addMesh(s, "Ground", Mesh::box({40, 0.1f, 40}), {0, -0.05f, 10});
    });
    SKIP_WITHOUT_GL(r);
    const Image& img = r.frame();
    glm::ivec3 top = pixelAt(img, {80, 2}), horizon = pixelAt(img, {80, 58});
    EXPECT_GT(horizon.b, top.b + 20) << describe(horizon) << " " << describe(top);
    EXPECT_GT(top.b, 5) << "not flat black";
}

// Every pixel of the sky is its gradient worked out for the pixel's own ray (the square root
// of the ray's height between the horizon's colour and the zenith's, graded like surfaces in a
// graded scene) within two levels, apart from the stars: those only brighten, only from a
// little above the horizon, and cover their share of the sky where they shine whole. Under
// fog in the horizon's colour the ground fades into the sky without a seam.
TEST(RenderLook, SkyIsItsGradientWithStarsAndMeetsTheFog) {
    auto grade = [](glm::vec3 c, bool graded) {
        if (graded)
            c = glm::sqrt(glm::clamp(c * (2.51f * c + 0.03f) / (c * (2.43f * c + 0.59f) + 0.14f),
                                     0.0f, 1.0f));
        return glm::ivec3(glm::round(glm::clamp(c, 0.0f, 1.0f) * 255.0f));
    };
    const glm::vec3 horizon{0.3f, 0.3f, 0.5f}, zenith{0.0f, 0.0f, 0.1f};
    for (bool graded : {false, true}) {
        SCOPED_TRACE(graded ? "graded" : "as set");
        const float fogEnd = 12.0f;
        RenderedWorld r(
            [&](Scene& s) {
                RenderSettings& rs = RenderSettings::of(s);
                rs.graded = graded;
                rs.fogColor = horizon;
                rs.fogStart = 4.0f;
                rs.fogEnd = fogEnd;
                rs.sky.enabled = true;
                rs.sky.horizon = horizon;
                rs.sky.zenith = zenith;
                rs.sky.stars = 1.0f;
                // Looking up a little: the horizon low in the view, the top well above it.
                addCamera(s, {0, 1, 0}, {0, 1 + std::tan(glm::radians(15.0f)), 1});
                addMesh(s, "Ground", Mesh::box({400, 0.1f, 400}), {0, -0.05f, 0});
            },
            320, 240);
        SKIP_WITHOUT_GL(r);
        const Image& img = r.frame();
        const Camera& camera = *Camera::main();
        int wrong = 0, fogged = 0, starsHigh = 0, high = 0;
        for (int y = 0; y < img.height; ++y) {
            for (int x = 0; x < img.width; ++x) {
                const glm::vec3 ray = camera.screenPointToRay({x + 0.5f, y + 0.5f}).direction;
                const glm::ivec3 seen = pixelAt(img, {x, y});
                if (ray.y < 0.0f) {
                    // Below the horizon: the ground, fogged whole past the fog's end.
                    if (!graded || ray.y < -1.0f / fogEnd) continue;
                    ++fogged;
                    wrong += largestDifference(seen, grade(horizon, true)) > 2;
                    continue;
                }
                const glm::ivec3 want = grade(glm::mix(horizon, zenith, std::sqrt(ray.y)), graded);
                const glm::ivec3 d = seen - want;
                const bool star = ray.y > SkyDome::kStarsFrom && d.r >= 0 && d.g >= 0 && d.b >= 0 &&
                                  std::max({d.r, d.g, d.b}) > 2;
                wrong += !star && largestDifference(seen, want) > 2;
                if (ray.y > 0.4f) {
                    ++high;
                    starsHigh += star;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(fogged, graded ? 1000 : -1) << "rows where the fogged ground meets the sky";
        ASSERT_GT(high, 10000);
        const float share = static_cast<float>(starsHigh) / static_cast<float>(high);
        EXPECT_GT(share, SkyDome::kStarShare * 0.5f) << starsHigh << " star pixels in " << high;
        EXPECT_LT(share, SkyDome::kStarShare * 2.0f) << starsHigh << " star pixels in " << high;
    }
}

// Under a sky nothing of an earlier frame stays on screen: where a box stood before it moved
// (the camera turning, so the sky is worked out afresh) the sky shows, and once nothing is
// left to draw the camera's background does, as in worlds that drew these frames first.
TEST(RenderLook, UnderASkyNothingOfAnEarlierFrameStays) {
    auto build = [](glm::vec3 box, glm::vec3 target, GameObject** held = nullptr,
                    Camera** camera = nullptr) {
        return [=](Scene& s) {
            RenderSettings& rs = RenderSettings::of(s);
            rs.sky.enabled = true;
            rs.sky.horizon = {0.3f, 0.3f, 0.5f};
            rs.sky.zenith = {0.0f, 0.0f, 0.1f};
            rs.sky.stars = 1.0f;
            Camera& c = addCamera(s, {0, 1, 0}, target, {0.8f, 0.2f, 0.1f, 1});
            MeshRenderer& m = addMesh(s, "Box", Mesh::box({2, 2, 2}), box);
            if (held) *held = &m.gameObject();
            if (camera) *camera = &c;
        };
    };
    const glm::vec3 left{-3, 2, 10}, right{3, 2, 10}, ahead{0, 3, 10}, turned{1, 4, 10};
    GameObject* box = nullptr;
    Camera* camera = nullptr;
    RenderedWorld seen(build(left, ahead, &box, &camera));
    SKIP_WITHOUT_GL(seen);
    const Image first = seen.frame();
    box->transform().setPosition(right);
    camera->transform().lookAt(turned);
    const Image moved = seen.frame();
    Camera* freshCamera = nullptr;
    RenderedWorld fresh(build(right, ahead, nullptr, &freshCamera));
    freshCamera->transform().lookAt(turned);
    EXPECT_EQ(differingPixels(moved, fresh.frame(), 0), 0);
    EXPECT_GT(differingPixels(moved, first), 100) << "the box stands elsewhere";

    box->setActive(false);
    const Image empty = seen.frame();
    const glm::ivec3 background = pixelAt(empty, {80, 60});
    EXPECT_LE(largestDifference(background, {204, 51, 26}), 1) << describe(background);
}

// A graded sky with stars frame after frame: while the view holds still the same pixels as
// a sky drawn once, still only where no surface is (a box moved hides it where it now
// stands, and where it stood the sky shows again), and a camera that turns sees the sky and
// stars as a fresh world turned the same way does.
TEST(RenderLook, ASkyMatchesAFreshOneAndFollowsTheView) {
    struct Held {
        GameObject* box = nullptr;
        Camera* camera = nullptr;
    };
    auto build = [](glm::vec3 box, glm::vec3 target, Held* held = nullptr) {
        return [=](Scene& s) {
            RenderSettings& rs = RenderSettings::of(s);
            rs.graded = true;
            rs.sky.enabled = true;
            rs.sky.horizon = {0.3f, 0.3f, 0.5f};
            rs.sky.zenith = {0.0f, 0.0f, 0.1f};
            rs.sky.stars = 1.0f;
            Camera& c = addCamera(s, {0, 1, 0}, target);
            MeshRenderer& m = addMesh(s, "Box", Mesh::box({2, 2, 2}), box);
            if (held) *held = {&m.gameObject(), &c};
        };
    };
    auto differing = [](const Image& a, const Image& b) {
        int n = 0;
        for (size_t i = 0; i < a.rgba.size(); i += 4)
            n += a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] ||
                 a.rgba[i + 2] != b.rgba[i + 2];
        return n;
    };
    // The box moves into another 16-unit chunk (a batch of its own) while a second world's
    // window is open in between: each world must draw with its own context.
    const glm::vec3 left{-4, 2, 10}, right{2, 2, 10}, ahead{0, 3, 10}, turned{3, 4, 10};
    Held held;
    RenderedWorld kept(build(left, ahead, &held));
    SKIP_WITHOUT_GL(kept);
    const Image first = kept.frame();
    kept.frame();
    const Image still = kept.frame();
    EXPECT_EQ(differing(first, still), 0);

    held.box->transform().setPosition(right);
    const Image moved = kept.frame();
    RenderedWorld freshMoved(build(right, ahead));
    EXPECT_EQ(differing(moved, freshMoved.frame()), 0);
    EXPECT_GT(differing(moved, first), 100) << "the box stands elsewhere";

    held.camera->transform().lookAt(turned);
    const Image turnedFrame = kept.frame();
    Held same;  // turned the same way, so to the same rotation
    RenderedWorld freshTurned(build(right, ahead, &same));
    same.camera->transform().lookAt(turned);
    EXPECT_EQ(differing(turnedFrame, freshTurned.frame()), 0);
}

// The shadow-casting spot (a flashlight) lights the floor in its cone, and a box between it
// and the floor leaves a shadow there; without the shadow the spot would light it.
TEST(RenderLook, FlashlightConeLightsTheFloorAndCastsAShadow) {
    auto build = [](bool blocker) {
        return [blocker](Scene& s) {
            floorFromAbove(s);
            Light& spot = addLight(s, LightType::Spot, {0, 3, 0}, 8.0f, 2.0f);
            spot.spotAngle = 100.0f;
            spot.castsShadow = true;
            spot.transform().lookAt({0.01f, 0, 0});
            if (blocker) addMesh(s, "Blocker", Mesh::box({0.6f, 0.6f, 0.6f}), {1.0f, 1.5f, 0});
        };
    };
    RenderedWorld open(build(false)), blocked(build(true));
    SKIP_WITHOUT_GL(open);
    Image a = open.frame(), b = blocked.frame();
    // The blocker's shadow falls twice as far from the centre as the blocker, on the floor.
    glm::vec2 shade = screenOf({2.0f, 0, 0}), aside = screenOf({-2.0f, 0, 0});
    glm::vec2 outside = screenOf({5.5f, 0, 5.5f});
    EXPECT_GT(luma(pixelAt(a, shade)), 60) << describe(pixelAt(a, shade));
    EXPECT_LT(luma(pixelAt(b, shade)), luma(pixelAt(a, shade)) / 3) << describe(pixelAt(b, shade));
    EXPECT_NEAR(luma(pixelAt(b, aside)), luma(pixelAt(a, aside)), 4) << "no shadow elsewhere";
    EXPECT_LT(luma(pixelAt(a, outside)), 8) << "outside the cone stays dark";
    EXPECT_GT(blocked.render.stats().shadowDraws, 0);
}

// Graded and exposed, a floor under a point light and a spot light shows, pixel by pixel,
// the colour their curves give (LightFalloff.h) through the exposure, the tone map and the
// gamma, and so does the point light alone (its draws leave the cone out); the spot light
// gives the same light when it casts a shadow (through its own path).
TEST(RenderLook, LitFloorShowsTheColourItsLightsGive) {
    const glm::vec3 pointAt{-2.5f, 1.5f, 0.5f}, spotAt{2.5f, 3.0f, -0.5f};
    const glm::vec3 pointColor{1.0f, 0.7f, 0.4f};
    const float ambient = 0.03f, exposure = 1.7f;
    auto build = [&](bool shadowed, bool withSpot = true) {
        return [=](Scene& s) {
            floorFromAbove(s, ambient);
            RenderSettings::of(s).graded = true;
            RenderSettings::of(s).exposure = exposure;
            Light& point = addLight(s, LightType::Point, pointAt, 4.5f, 1.5f);
            point.color = pointColor;
            if (!withSpot) return;
            Light& spot = addLight(s, LightType::Spot, spotAt, 6.0f, 2.5f);
            spot.spotAngle = 70.0f;
            spot.castsShadow = shadowed;
            spot.transform().lookAt(spotAt + glm::vec3(0.8f, -3.0f, 0.3f));
        };
    };
    RenderedWorld plain(build(false)), shadowed(build(true)), pointAlone(build(false, false));
    SKIP_WITHOUT_GL(plain);
    const glm::vec3 axis = glm::normalize(glm::vec3(0.8f, -3.0f, 0.3f));
    const float cosOuter = std::cos(glm::radians(35.0f));
    auto expected = [&](glm::vec3 p, bool withSpot) {
        auto light = [&](glm::vec3 at, float range) {
            glm::vec3 d = at - p;
            float dist = glm::length(d);
            return dist >= range
                       ? 0.0f
                       : lightfalloff::distance(dist / range) * std::max(d.y / dist, 0.0f);
        };
        glm::vec3 c = glm::vec3(ambient) + pointColor * 1.5f * light(pointAt, 4.5f);
        glm::vec3 l = glm::normalize(spotAt - p);
        if (withSpot)
            c += glm::vec3(2.5f * light(spotAt, 6.0f) *
                           lightfalloff::cone(cosOuter, glm::dot(-l, axis)));
        c *= exposure;
        c = glm::clamp(c * (2.51f * c + 0.03f) / (c * (2.43f * c + 0.59f) + 0.14f), 0.0f, 1.0f);
        return glm::ivec3(glm::round(glm::sqrt(c) * 255.0f));
    };
    auto expectColours = [&](RenderedWorld& world, bool withSpot) {
        const Image& a = world.frame();
        Camera* camera = Camera::main();
        int bright = 0;
        for (int y = 4; y < a.height; y += 8) {
            for (int x = 4; x < a.width; x += 8) {
                glm::vec2 px(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                CameraRay ray = camera->screenPointToRay(px);
                glm::vec3 p = ray.pointAt(-ray.origin.y / ray.direction.y);
                if (std::max(std::abs(p.x), std::abs(p.z)) > 5.8f) continue;  // off the floor
                glm::ivec3 want = expected(p, withSpot), got = pixelAt(a, px);
                bright += want.r > 120;
                ASSERT_LE(largestDifference(got, want), 2)
                    << "at " << x << ", " << y << ": " << describe(got) << " for "
                    << describe(want);
            }
        }
        EXPECT_GT(bright, 20) << "the lights show";
    };
    {
        SCOPED_TRACE("the point light alone");
        expectColours(pointAlone, false);
    }
    expectColours(plain, true);
    const Image& a = *plain.render.lastCapture();
    const Image& b = shadowed.frame();
    EXPECT_GT(shadowed.render.stats().shadowDraws, 0);
    for (int y = 4; y < a.height; y += 8) {
        for (int x = 4; x < a.width; x += 8) {
            glm::vec2 px(static_cast<float>(x), static_cast<float>(y));
            ASSERT_LE(largestDifference(pixelAt(b, px), pixelAt(a, px)), 2)
                << "at " << x << ", " << y;
        }
    }
}

// The shadow map is kept while nothing moves and drawn again as soon as a caster moves: the
// shadow follows the box at once.
TEST(RenderLook, ShadowMapIsKeptUntilACasterMoves) {
    GameObject* box = nullptr;
    RenderedWorld r([&box](Scene& s) {
        floorFromAbove(s);
        Light& spot = addLight(s, LightType::Spot, {0, 3, 0}, 8.0f, 2.0f);
        spot.spotAngle = 100.0f;
        spot.castsShadow = true;
        spot.transform().lookAt({0.01f, 0, 0});
        box = &addMesh(s, "Blocker", Mesh::box({0.6f, 0.6f, 0.6f}), {1.0f, 1.5f, 0}).gameObject();
    });
    SKIP_WITHOUT_GL(r);
    glm::vec2 right = screenOf({2.0f, 0, 0}), left = screenOf({-2.0f, 0, 0});
    Image first = r.frame();
    EXPECT_GT(r.render.stats().shadowDraws, 0);
    Image still = r.frame();
    EXPECT_EQ(r.render.stats().shadowDraws, 0) << "nothing moved: the map holds";
    EXPECT_EQ(luma(pixelAt(still, right)), luma(pixelAt(first, right)));
    EXPECT_LT(luma(pixelAt(still, right)), luma(pixelAt(still, left)) / 3) << "in shadow";
    box->transform().setPosition({-1.0f, 1.5f, 0});
    Image moved = r.frame();
    EXPECT_GT(r.render.stats().shadowDraws, 0);
    EXPECT_LT(luma(pixelAt(moved, left)), luma(pixelAt(moved, right)) / 3) << "the shadow moved";
}

// A burst of particles glows where it happens and is gone when its life is over; a beam
// stands above its object; both add light to what is behind them.
TEST(RenderLook, ParticlesAndBeamsGlowAndParticlesFadeAway) {
    RenderedWorld r([](Scene& s) {
        floorFromAbove(s, 0.02f);
        GameObject& marker = s.createObject("Exit");
        marker.transform().setPosition({-3, 0, 0});
        marker.addComponent<Beam>().color = {0.2f, 1.0f, 0.6f};
    });
    SKIP_WITHOUT_GL(r);
    Image before = r.frame();
    Particles::of(r.world.scene())
        .burst({.position = {3, 0.5f, 0},
                .color = {2, 1.2f, 0.4f},
                .count = 40,
                .speed = 0.5f,
                .size = 0.3f,
                .life = 0.3f});
    Image burst = r.frame();
    glm::vec2 at = screenOf({3, 0.5f, 0});
    EXPECT_GT(luma(pixelAt(burst, at)), luma(pixelAt(before, at)) + 60);
    EXPECT_GT(r.render.stats().billboards, 40);
    glm::ivec3 beam = pixelAt(burst, screenOf({-3, 0.2f, 0}));
    EXPECT_GT(beam.g, 80) << describe(beam);
    EXPECT_GT(beam.g, beam.r + 40);
    r.world.frames(20);  // 0.4 s
    EXPECT_TRUE(Particles::of(r.world.scene()).live().empty());
    EXPECT_NEAR(luma(pixelAt(r.frame(), at)), luma(pixelAt(before, at)), 3);
}

// A short-lived light (a muzzle flash) lights the floor around it, less as it fades, and
// not at all once its time is over.
TEST(RenderLook, LightFlashesLightThenFade) {
    RenderedWorld r([](Scene& s) { floorFromAbove(s); });
    SKIP_WITHOUT_GL(r);
    glm::vec2 at = screenOf({0, 0, 0});
    EXPECT_LT(luma(pixelAt(r.frame(), at)), 4);
    LightFlashes::of(r.world.scene())
        .flash({.position = {0, 0.5f, 0}, .range = 3.0f, .intensity = 1.0f, .seconds = 0.2f});
    int first = luma(pixelAt(r.frame(), at));
    r.world.frames(4);
    int later = luma(pixelAt(r.frame(), at));
    EXPECT_GT(first, 100);
    EXPECT_LT(later, first - 20);
    EXPECT_GT(later, 4);
    r.world.frames(10);
    EXPECT_LT(luma(pixelAt(r.frame(), at)), 4);
    EXPECT_TRUE(LightFlashes::of(r.world.scene()).live().empty());
}

// The overlay: a red vignette tints the corners and leaves the centre; a white flash covers
// everything and fades by itself.
TEST(RenderLook, VignetteTintsTheRimAndAFlashFades) {
    RenderedWorld r([](Scene& s) {
        floorFromAbove(s, 0.3f).backgroundColor = {0.3f, 0.3f, 0.3f, 1};
    });
    SKIP_WITHOUT_GL(r);
    Image plain = r.frame();
    ScreenEffects& fx = ScreenEffects::of(r.world.scene());
    fx.vignetteColor = {0.8f, 0.0f, 0.0f};
    fx.vignette = 0.8f;
    Image hurt = r.frame();
    glm::vec2 corner{3, 3}, centre{80, 60};
    EXPECT_GT(pixelAt(hurt, corner).r, pixelAt(plain, corner).r + 60);
    EXPECT_LT(pixelAt(hurt, corner).g, pixelAt(plain, corner).g);
    EXPECT_NEAR(luma(pixelAt(hurt, centre)), luma(pixelAt(plain, centre)), 3);
    fx.vignette = 0.0f;
    fx.flash({1, 1, 1}, 0.9f, 0.2f);
    EXPECT_GT(luma(pixelAt(r.frame(), centre)), 200);
    r.world.frames(12);
    EXPECT_EQ(fx.flashAmount, 0.0f);
    EXPECT_NEAR(luma(pixelAt(r.frame(), centre)), luma(pixelAt(plain, centre)), 3);
}
