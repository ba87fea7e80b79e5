// A mesh's coarser copies stand in for it where its pieces are small on screen, chosen by
// their size on screen; up close the picture is exactly that of the mesh itself.
#include <gtest/gtest.h>

#include "tests/platform/render/RenderTestSupport.h"

namespace {
// A round mesh whose copies are told apart on screen: a box below 20 pixels across, then a
// squat box below 8.
struct Chain {
    std::shared_ptr<Mesh> full = Mesh::sphere(0.5f, 24, 16);
    std::shared_ptr<Mesh> box = Mesh::box(glm::vec3(0.9f));
    std::shared_ptr<Mesh> squat = Mesh::box({0.9f, 0.3f, 0.9f});
    Chain() {
        full->coarser = box;
        full->coarserBelowPixels = 20.0f;
        box->coarser = squat;
        box->coarserBelowPixels = 8.0f;
    }
};

// Pieces of one mesh at the given distances ahead of a camera (60 degrees high over 120
// pixels: a unit piece is about 104 / distance pixels across), all in one 16-unit chunk of
// the ground, lit by a sun.
void buildRow(Scene& s, std::shared_ptr<const Mesh> mesh, std::vector<float> distances) {
    RenderSettings::of(s).ambientColor = glm::vec3(0.3f);
    addCamera(s, {8, 1, 0}, {8, 1, 1}, {0.1f, 0.1f, 0.2f, 1.0f});
    Material m;
    m.color = {0.9f, 0.6f, 0.3f, 1.0f};
    for (size_t i = 0; i < distances.size(); ++i) {
        float side = (static_cast<float>(i) - 0.5f * static_cast<float>(distances.size() - 1));
        addMesh(s, "Piece", mesh, {8.0f + side * 0.12f * distances[i], 1, distances[i]}, m);
    }
    GameObject& sun = s.createObject("Sun");
    sun.transform().setEulerAngles({40, 30, 0});
    sun.addComponent<Light>(LightType::Directional);
}

// Each row: where the pieces stand, and the copy the picture must equal exactly (0 the mesh
// itself, 1 the box, 2 the squat box).
TEST(CoarserMesh, TheCopyDrawnIsChosenBySizeOnScreen) {
    struct Case {
        const char* name;
        std::vector<float> distances;
        int level;
        int coarserInstances;
    };
    const Case cases[] = {
        {"close up: the mesh itself", {3.0f}, 0, 0},
        {"small: the first copy", {8.0f}, 1, 1},
        {"smaller still: the second copy", {14.0f, 14.0f}, 2, 2},
        {"the largest piece of a group decides for it", {3.0f, 14.0f}, 0, 0},
        {"the camera inside a piece", {0.2f}, 0, 0},
    };
    Chain chain;
    const std::shared_ptr<const Mesh> levels[] = {chain.full, chain.box, chain.squat};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The plain level is drawn from a mesh of its own, with no copies.
        auto plain = std::make_shared<Mesh>(*levels[c.level]);
        plain->coarser.reset();
        RenderedWorld chosen([&](Scene& s) { buildRow(s, chain.full, c.distances); });
        RenderedWorld expected([&](Scene& s) { buildRow(s, plain, c.distances); });
        SKIP_WITHOUT_GL(chosen);
        const Image& got = chosen.frame();
        EXPECT_EQ(chosen.render.stats().instances, static_cast<int>(c.distances.size()));
        EXPECT_EQ(chosen.render.stats().coarserInstances, c.coarserInstances);
        EXPECT_EQ(differingPixels(got, expected.frame(), 0), 0);
    }
}

// A piece walking away from the camera switches to its copy once small enough, and back
// to the full mesh when it comes near again; the copy lives with the mesh, not the group.
TEST(CoarserMesh, APieceSwitchesCopiesAsItMovesAndBack) {
    Chain chain;
    RenderedWorld r([&](Scene& s) { buildRow(s, chain.full, {3.0f}); });
    SKIP_WITHOUT_GL(r);
    GameObject* piece = r.world.scene().find("Piece");
    const float steps[] = {3.0f, 8.0f, 14.0f, 8.0f, 3.0f};
    const int expected[] = {0, 1, 1, 1, 0};
    for (int i = 0; i < 5; ++i) {
        piece->transform().setPosition({8, 1, steps[i]});
        r.frame();
        EXPECT_EQ(r.render.stats().coarserInstances, expected[i]) << "at " << steps[i];
    }
}
}  // namespace
