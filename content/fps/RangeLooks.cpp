#include "content/fps/RangeLooks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/common/Looks.h"
#include "platform/core/GameObject.h"
#include "platform/render/ProceduralTextures.h"

namespace fpscontent {
namespace {
using looks::addPart;

// Coarse cloth: a faint mottling that keeps canvas and sacking from reading as plastic.
std::shared_ptr<const Image> canvasTexture() {
    static const std::shared_ptr<const Image> t =
        ProceduralTextures::noise(64, 8.0f, {0.78f, 0.76f, 0.72f, 1}, {1, 1, 1, 1}, 5);
    return t;
}

// Painted rings stay round up close, where the shared cylinder's few sides would show.
std::shared_ptr<const Mesh> disc() {
    static const std::shared_ptr<const Mesh> m = Mesh::cylinder(0.5f, 1.0f, 32);
    return m;
}

Material cloth(const glm::vec4& color) {
    Material m = looks::plain(color);
    m.texture = canvasTexture();
    return m;
}

// A flat round of paint facing -Z, its front face at front.
void paint(GameObject& on, const Material& look, float diameter, float y, float front) {
    constexpr float kThick = 0.01f;
    addPart(on, "Paint", disc(), look, {0, y, front + kThick * 0.5f}, {diameter, kThick, diameter},
            {90, 0, 0});
}

// Concentric rings, white and red, the bull in the middle; each lies a little in front of
// the one behind it.
void bullseye(GameObject& on, float y, float surface) {
    const Material white = looks::plain({0.95f, 0.94f, 0.9f, 1});
    const Material red = looks::plain({0.86f, 0.12f, 0.1f, 1});
    const float rings[] = {0.34f, 0.26f, 0.18f, 0.1f};
    float front = surface;
    for (int i = 0; i < 4; ++i) {
        front -= 0.008f;
        paint(on, i % 2 == 0 ? white : red, rings[i], y, front);
    }
}
}  // namespace

Material sandGround(float repeats) {
    static const std::shared_ptr<const Image> sand =
        ProceduralTextures::noise(128, 16.0f, {0.66f, 0.6f, 0.5f, 1}, {0.92f, 0.86f, 0.74f, 1}, 11);
    Material m = looks::plain({1, 0.97f, 0.92f, 1});
    m.texture = sand;
    m.uvTiling = glm::vec2(repeats);
    return m;
}

void buildDummyLook(GameObject& stand, GameObject& pivot) {
    const Material canvas = cloth({0.8f, 0.68f, 0.47f, 1});
    const Material strap = looks::plain({0.33f, 0.22f, 0.14f, 1});
    const Material metal = looks::plain({0.5f, 0.52f, 0.56f, 1});
    const Material rubber = looks::plain({0.12f, 0.12f, 0.13f, 1});
    // The base sits on the floor under the pivot; the rest rocks on it.
    const glm::vec3 foot = pivot.transform().localPosition();
    addPart(stand, "Base", looks::unitCylinder(), rubber, foot + glm::vec3(0, 0.04f, 0),
            {0.44f, 0.08f, 0.44f});
    addPart(pivot, "Post", looks::unitCylinder(), metal, {0, 0.25f, 0}, {0.1f, 0.34f, 0.1f});
    // A stout body, the chest wider than the waist, stub arms and a round head.
    addPart(pivot, "Torso", looks::unitCapsule(), canvas, {0, 0.9f, 0}, {0.48f, 0.52f, 0.34f});
    addPart(pivot, "Shoulders", looks::unitCapsule(), canvas, {0, 1.3f, 0}, {0.22f, 0.31f, 0.3f},
            {0, 0, 90});
    addPart(pivot, "Belt", looks::unitCylinder(), strap, {0, 0.72f, 0}, {0.5f, 0.06f, 0.36f});
    for (float side : {-1.0f, 1.0f}) {
        addPart(pivot, "Arm", looks::unitCapsule(), canvas, {side * 0.275f, 1.1f, 0},
                {0.12f, 0.19f, 0.13f}, {0, 0, side * 6.0f});
    }
    addPart(pivot, "Neck", looks::unitCylinder(), strap, {0, 1.45f, 0}, {0.12f, 0.1f, 0.12f});
    addPart(pivot, "Head", looks::unitSphere(), canvas, {0, 1.6f, 0}, {0.26f, 0.3f, 0.27f});
    // Where to aim: the rings on the chest and a red mark on the face.
    bullseye(pivot, 1.05f, -0.17f);
    paint(pivot, looks::plain({0.86f, 0.12f, 0.1f, 1}), 0.07f, 1.62f, -0.145f);
}

void buildSandbagLook(GameObject& cover, const glm::vec3& size) {
    constexpr float kBagHeight = 0.24f, kBagLength = 0.5f;
    const Material bags[] = {cloth({0.72f, 0.62f, 0.44f, 1}), cloth({0.66f, 0.57f, 0.4f, 1}),
                             cloth({0.77f, 0.67f, 0.49f, 1})};
    const int rows = std::max(1, static_cast<int>(std::lround(size.y / kBagHeight)));
    const int perRow = std::max(1, static_cast<int>(std::lround(size.x / kBagLength)));
    const float height = size.y / static_cast<float>(rows);
    const float length = size.x / static_cast<float>(perRow);
    const float left = -size.x * 0.5f;
    for (int r = 0; r < rows; ++r) {
        // Every other row is laid half a bag along, with a half bag at each end.
        std::vector<float> edges{left};
        const float shift = (r % 2 == 1 && perRow > 1) ? length * 0.5f : 0.0f;
        for (int i = shift > 0.0f ? 0 : 1; i < perRow; ++i)
            edges.push_back(left + shift + length * static_cast<float>(i));
        edges.push_back(-left);
        const float y = -size.y * 0.5f + height * (static_cast<float>(r) + 0.5f);
        for (size_t i = 0; i + 1 < edges.size(); ++i) {
            const float span = edges[i + 1] - edges[i];
            // Lying along X: the capsule's length is its Y before the turn.
            addPart(cover, "Sandbag", looks::unitCapsule(), bags[(r * 2 + i) % 3],
                    {(edges[i] + edges[i + 1]) * 0.5f, y, 0},
                    {height * 1.04f, span * 0.49f, size.z * 0.96f}, {0, 0, 90});
        }
    }
}
}  // namespace fpscontent
