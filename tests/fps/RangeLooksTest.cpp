// The range's targets and cover are drawn where the guns hit them: every drawn piece lies
// inside the collider that the rays and the launcher's blast strike, and the pieces fill it,
// so no shot passes through something seen or stops on empty air.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/fps/FirstPersonRange.h"
#include "platform/core/Assets.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/TestWorld.h"

namespace {
struct Range {
    TestWorld world{fpscontent::buildFirstPersonRange};
    ~Range() {
        Assets::clear();
        Physics::resetLayerCollisions();
    }
    GameObject& find(const std::string& name) {
        GameObject* o = world.scene().find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
};

// The drawn pieces under an object: each vertex in the object's own frame.
template <class Fn>
void eachVertex(GameObject& o, Fn fn) {
    const glm::mat4 toLocal = o.transform().worldToLocalMatrix();
    for (MeshRenderer* r : o.getComponentsInChildren<MeshRenderer>()) {
        const glm::mat4 m = toLocal * r->transform().localToWorldMatrix();
        for (const glm::vec3& p : r->mesh->positions) fn(glm::vec3(m * glm::vec4(p, 1.0f)));
    }
}

struct Extent {
    glm::vec3 min{1e9f}, max{-1e9f};
    void add(glm::vec3 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    glm::vec3 size() const { return max - min; }
};

constexpr float kSlack = 0.02f;  // a piece may bulge this far past its collider
}  // namespace

TEST(RangeLooks, EachDummyIsDrawnInsideItsCapsuleAndFillsIt) {
    Range range;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("Dummy" + std::to_string(i));
        GameObject& dummy = range.find("Dummy" + std::to_string(i));
        const auto* capsule = dummy.getComponent<CapsuleCollider>();
        ASSERT_NE(capsule, nullptr);
        const float half = capsule->height * 0.5f, straight = half - capsule->radius;
        const float foot = capsule->center.y - half;
        Extent drawn;
        float worst = 0.0f;
        eachVertex(dummy, [&](glm::vec3 p) {
            drawn.add(p);
            glm::vec3 q = p - capsule->center;
            const float across = glm::length(glm::vec2(q.x, q.z));
            // On the floor, where the capsule's end narrows to a point, the base may spread
            // as wide as the capsule itself.
            if (p.y < foot + 0.1f) {
                worst = std::max(worst, across - capsule->radius);
                return;
            }
            q.y -= std::clamp(q.y, -straight, straight);
            worst = std::max(worst, glm::length(q) - capsule->radius);
        });
        EXPECT_LE(worst, kSlack);
        EXPECT_LE(drawn.min.y, foot + kSlack);                  // stands on the floor
        EXPECT_GE(drawn.max.y, foot + capsule->height - 0.1f);  // up to the capsule's top
        EXPECT_GE(drawn.size().x, 1.6f * capsule->radius);      // as wide as it at the shoulders
        EXPECT_GE(drawn.size().z, 0.9f * capsule->radius);      // a body, not a cut-out
    }
}

TEST(RangeLooks, TheCoverIsDrawnAcrossItsWholeBox) {
    Range range;
    GameObject& cover = range.find("Cover");
    const auto* box = cover.getComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    Extent drawn;
    eachVertex(cover, [&](glm::vec3 p) { drawn.add(p); });
    const glm::vec3 lo = box->center - box->size * 0.5f, hi = box->center + box->size * 0.5f;
    for (int a = 0; a < 3; ++a) {
        SCOPED_TRACE("axis " + std::to_string(a));
        EXPECT_GE(drawn.min[a], lo[a] - kSlack);
        EXPECT_LE(drawn.max[a], hi[a] + kSlack);
        EXPECT_GE(drawn.size()[a], 0.9f * box->size[a]);
    }
}
