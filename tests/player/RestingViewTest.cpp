// A character standing still on the floor, seen by the follow camera behind it and lit by the
// torch it carries, rests exactly, so the renderer keeps its view of what stands still and
// copies it; once the character turns, the view is drawn afresh. Every frame is checked
// against the same scene drawn without the kept picture.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "player/CameraFollowRotate.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace {
// Turns its object about the vertical by `degreesPerFrame` while it is not zero.
class Turner : public Component {
public:
    float degreesPerFrame = 0.0f;
    void update() override {
        if (degreesPerFrame != 0.0f) transform().rotate({0.0f, degreesPerFrame, 0.0f});
    }
};

// A floor, two walls ahead and a character facing +x into them, as the maze level places its
// own at the entrance: a capsule body with a figure, a torch above its head and the follow
// camera's pivot ahead of it.
void buildEntrance(Scene& s, bool keep) {
    RenderSettings& settings = RenderSettings::of(s);
    settings.ambientColor = glm::vec3(0.2f);
    settings.keepStillPicture = keep;
    Material floor;
    floor.color = {0.5f, 0.5f, 0.5f, 1.0f};
    addMesh(s, "Floor", Mesh::plane(16, 16), {0, 0, 0}, floor);
    GameObject& ground = s.createObject("Ground");
    ground.transform().setPosition({0, -0.05f, 0});
    ground.addComponent<BoxCollider>().size = {40, 0.1f, 40};
    Material wall;
    wall.color = {0.8f, 0.7f, 0.5f, 1.0f};
    addMesh(s, "Wall", Mesh::box({0.3f, 2, 4}), {5, 1, 0}, wall);
    addMesh(s, "Side", Mesh::box({4, 2, 0.3f}), {2, 1, 2.5f}, wall);

    GameObject& hero = s.createObject("Character");
    hero.transform().setPosition({0, 0.05f, 0});
    hero.transform().setEulerAngles({0, 90, 0});
    auto& capsule = hero.addComponent<CapsuleCollider>();
    capsule.radius = 0.3f;
    capsule.height = 1.6f;
    capsule.center = {0, 0.8f, 0};
    auto& body = hero.addComponent<Rigidbody>();
    body.mass = 70.0f;
    body.freezeRotation = true;
    hero.addComponent<Turner>();
    Material coat;
    coat.color = {0.2f, 0.4f, 0.8f, 1.0f};
    MeshRenderer& figure = addMesh(s, "Figure", Mesh::box({0.6f, 1.6f, 0.4f}), {}, coat);
    figure.transform().setParent(&hero.transform());
    figure.transform().setLocalPosition({0, 0.8f, 0});
    Light& torch = addLight(s, LightType::Point, {}, 6.0f, 1.5f);
    torch.color = {1.0f, 0.7f, 0.45f};
    torch.transform().setParent(&hero.transform());
    torch.transform().setLocalPosition({0, 1.9f, 0.1f});
    GameObject& pivot = s.createObject("Pivot", &hero.transform());
    pivot.transform().setLocalPosition({0, 1.45f, 3});

    Camera& camera = addCamera(s, {-4, 2.5f, 0}, {2, 1.5f, 0}, {0.05f, 0.05f, 0.1f, 1.0f});
    auto& follow = camera.gameObject().addComponent<CameraFollowRotate>();
    follow.target = Ref<GameObject>(pivot);
    follow.offsetPosition = {0, 1.05f, -5.3f};
    GameObject& sun = s.createObject("Sun");
    sun.transform().setEulerAngles({50, 20, 0});
    sun.addComponent<Light>(LightType::Directional).intensity = 0.6f;
}

struct Entrance {
    RenderedWorld kept{[](Scene& s) { buildEntrance(s, true); }};
    RenderedWorld plain{[](Scene& s) { buildEntrance(s, false); }};
    Image keptFrame, plainFrame;

    // One frame of both; the pictures must agree (but for a few edge pixels a driver may
    // rasterise differently offscreen).
    void frame() {
        keptFrame = kept.frame();
        plainFrame = plain.frame();
        EXPECT_LE(differingPixels(keptFrame, plainFrame), keptFrame.width * keptFrame.height / 200);
    }
    void turn(float degreesPerFrame) {
        for (RenderedWorld* w : {&kept, &plain})
            w->world.scene().find("Character")->getComponent<Turner>()->degreesPerFrame =
                degreesPerFrame;
    }
    bool copiedWithoutDrawing() const {
        return stats().stillCopies == 1 && stats().stillDraws == 0;
    }
    // Frames until the kept picture is copied without being drawn in that frame.
    bool untilReused(int frames) {
        for (int i = 0; i < frames; ++i) {
            frame();
            if (copiedWithoutDrawing()) return true;
        }
        return false;
    }
    const RenderStats& stats() const { return kept.render.stats(); }
};
}  // namespace

TEST(RestingView, AFollowCameraBehindAStandingCharacterKeepsItsViewUntilItTurns) {
    Entrance e;
    SKIP_WITHOUT_GL(e.kept);
    // The character lands on the floor within a few frames, then the view must hold as long
    // as a still picture asks before it is drawn, and once more before it is reused.
    ASSERT_TRUE(e.untilReused(40)) << "the resting view was never copied";
    for (int i = 0; i < 10; ++i) {
        e.frame();
        EXPECT_TRUE(e.copiedWithoutDrawing()) << "frame " << i << " of standing still";
    }

    const Image rested = e.keptFrame;
    e.turn(3.0f);
    for (int i = 0; i < 6; ++i) {
        e.frame();
        EXPECT_EQ(e.stats().stillCopies, 0) << "frame " << i << " of turning";
    }
    EXPECT_GT(differingPixels(e.keptFrame, rested), rested.width * rested.height / 20)
        << "the view turned with the character";
    e.turn(0.0f);
    // Pieces that were still and changed wait longer before they count as still again.
    ASSERT_TRUE(e.untilReused(120)) << "the view rests again once the character stops";
}
