/*
 * Builds a small scene, draws it offscreen and reads the result back as pixels. A test passes a
 * build function that fills the scene, usually through the add helpers, which return references so
 * that single fields can still be changed. Each call to frame() then steps the world once and
 * yields the captured image, which the pixel helpers sample or compare. The skip check has to run
 * before the first frame.
 */
#pragma once
// An offscreen window (SDL_VIDEODRIVER=offscreen, Mesa) around a headless test world, and
// pixel helpers for checking rendered frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderSettings.h"
#include "tests/support/TestWorld.h"

struct RenderedWorld {
    explicit RenderedWorld(std::function<void(Scene&)> build, int width = 160, int height = 120)
        : world(std::move(build)), render(config(width, height)) {
        world.engine().addModule(render);
    }
    // Members are destroyed in reverse order, render before world, so the module is taken out of
    // the engine here while both still exist.
    ~RenderedWorld() { world.engine().removeModule(render); }

    static WindowConfig config(int width, int height) {
        WindowConfig c;
        c.width = width;
        c.height = height;
        c.vsync = false;
        c.title = "render test";
        return c;
    }
    // Runs one frame and returns its picture.
    const Image& frame() {
        render.captureNextFrame();
        world.frames(1);
        // Dereferenced unchecked, so a capture must exist. Copy the image to keep it beyond the
        // next frame.
        return *render.lastCapture();
    }

    TestWorld world;
    RenderModule render;
};

// GTEST_SKIP returns from the enclosing function, so use this directly in the test body; in a
// helper it would leave only the helper.
#define SKIP_WITHOUT_GL(rendered)       \
    if ((rendered).render.isHeadless()) \
    GTEST_SKIP() << "no offscreen GL here (run with SDL_VIDEODRIVER=offscreen and Mesa's EGL)"

// Fractions are cut off and points outside land on the nearest edge pixel: in a 160x120 image,
// (170.5, -3) reads (159, 0).
inline glm::ivec3 pixelAt(const Image& img, glm::vec2 p) {
    int x = glm::clamp(static_cast<int>(p.x), 0, img.width - 1);
    int y = glm::clamp(static_cast<int>(p.y), 0, img.height - 1);
    const std::uint8_t* px = img.pixel(x, y);
    return {px[0], px[1], px[2]};
}

// Pixels whose colour differs by more than tolerance levels in some channel (the pictures are
// the same size).
inline int differingPixels(const Image& a, const Image& b, int tolerance = 2) {
    int n = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            glm::ivec3 d = glm::abs(pixelAt(a, {x, y}) - pixelAt(b, {x, y}));
            // The comparison adds 0 or 1. With tolerance 2, a channel 2 levels apart passes and 3
            // counts, once per pixel however many channels differ.
            n += std::max({d.r, d.g, d.b}) > tolerance;
        }
    }
    return n;
}

inline std::string describe(glm::ivec3 c) {
    return "rgb(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

inline Camera& addCamera(Scene& s, glm::vec3 position, glm::vec3 target,
                         glm::vec4 background = {0, 0, 0, 1}) {
    GameObject& o = s.createObject("Camera");
    // Tests find cameras again by this tag or by the object's name.
    o.setTag("MainCamera");
    o.transform().setPosition(position);
    o.transform().lookAt(target);
    Camera& c = o.addComponent<Camera>();
    c.backgroundColor = background;
    return c;
}

inline MeshRenderer& addMesh(Scene& s, const char* name, std::shared_ptr<const Mesh> mesh,
                             glm::vec3 position, Material material = {}) {
    GameObject& o = s.createObject(name);
    o.transform().setPosition(position);
    return o.addComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

inline Light& addLight(Scene& s, LightType type, glm::vec3 position, float range,
                       float intensity = 1.0f) {
    GameObject& o = s.createObject("Light");
    o.transform().setPosition(position);
    Light& l = o.addComponent<Light>(type);
    l.range = range;
    l.intensity = intensity;
    return l;
}
