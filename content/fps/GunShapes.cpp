#include "content/fps/GunShapes.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <string>

#include "content/common/Looks.h"
#include "content/common/Style.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace fpscontent {
namespace {
using Shape = PartShape;

const glm::vec4 kBlued{0.22f, 0.22f, 0.25f, 1};  // dark gun metal
const glm::vec4 kSteel{0.45f, 0.46f, 0.5f, 1};
const glm::vec4 kPolymer{0.3f, 0.3f, 0.28f, 1};
const glm::vec4 kWood{0.42f, 0.24f, 0.11f, 1};
const glm::vec4 kOlive{0.26f, 0.32f, 0.18f, 1};
const glm::vec4 kSightGreen{0.1f, 0.9f, 0.3f, 1};
const glm::vec3 kGreenGlow{0.2f, 1.0f, 0.4f};
const glm::vec3 kRedGlow{1.0f, 0.1f, 0.05f};
const glm::vec3 kAmberGlow{1.0f, 0.6f, 0.1f};

// The part's turn and scale as placed on a unit mesh: the cylinder mesh stands along y, so
// it is laid along z first.
glm::quat partRotation(const GunPart& p) {
    const glm::quat turn = Transform::fromEuler(p.euler);
    return p.shape == Shape::Cylinder ? turn * Transform::fromEuler({90.0f, 0.0f, 0.0f}) : turn;
}
glm::vec3 meshScale(const GunPart& p) {
    return p.shape == Shape::Cylinder ? glm::vec3(p.size.x, p.size.z, p.size.y) : p.size;
}

// The ray parameters where a ray in a unit shape's own space (box and cylinder 1 across,
// sphere 1 across) is inside it; false when it misses.
bool slab(float o, float d, float& t0, float& t1) {
    if (std::abs(d) < 1e-9f) return o >= -0.5f && o <= 0.5f;
    float a = (-0.5f - o) / d, b = (0.5f - o) / d;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    return t0 <= t1;
}
bool circle(glm::vec2 o, glm::vec2 d, float& t0, float& t1) {
    const float a = glm::dot(d, d), b = 2.0f * glm::dot(o, d), c = glm::dot(o, o) - 0.25f;
    if (a < 1e-12f) return c <= 0.0f;
    const float disc = b * b - 4.0f * a * c;
    if (disc < 0.0f) return false;
    const float root = std::sqrt(disc);
    t0 = std::max(t0, (-b - root) / (2.0f * a));
    t1 = std::min(t1, (-b + root) / (2.0f * a));
    return t0 <= t1;
}
// A part as the side view's rays meet it: they run along -x, from the gun's right side.
struct SeenPart {
    Shape shape;
    glm::quat back;  // from the gun's frame into the unit shape's
    glm::vec3 scale;
    glm::vec3 position;
    glm::vec3 dir;  // the rays' direction in the unit shape's frame
};
SeenPart seen(const GunPart& p) {
    const glm::quat back = glm::inverse(partRotation(p));
    const glm::vec3 s = meshScale(p);
    return {p.shape, back, s, p.position, (back * glm::vec3(-1.0f, 0.0f, 0.0f)) / s};
}
bool enters(const SeenPart& p, glm::vec3 origin, float& t) {
    const glm::vec3 o = (p.back * (origin - p.position)) / p.scale;
    const glm::vec3 d = p.dir;
    float t0 = -std::numeric_limits<float>::max(), t1 = std::numeric_limits<float>::max();
    bool hit = false;
    switch (p.shape) {
        case Shape::Box:
            hit = slab(o.x, d.x, t0, t1) && slab(o.y, d.y, t0, t1) && slab(o.z, d.z, t0, t1);
            break;
        case Shape::Cylinder:
            hit = circle({o.x, o.z}, {d.x, d.z}, t0, t1) && slab(o.y, d.y, t0, t1);
            break;
        case Shape::Sphere: {
            const float a = glm::dot(d, d), b = 2.0f * glm::dot(o, d), c = glm::dot(o, o) - 0.25f;
            const float disc = b * b - 4.0f * a * c;
            hit = disc >= 0.0f;
            if (hit) t0 = (-b - std::sqrt(disc)) / (2.0f * a);
            break;
        }
    }
    t = t0;
    return hit;
}

// The side view's extent of the parts: z across, y up.
void sideBounds(const GunLook& look, glm::vec2& lo, glm::vec2& hi) {
    lo = glm::vec2(std::numeric_limits<float>::max());
    hi = -lo;
    for (const GunPart& p : look.parts) {
        const glm::quat r = partRotation(p);
        const glm::vec3 s = meshScale(p);
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner((i & 1 ? 0.5f : -0.5f), (i & 2 ? 0.5f : -0.5f),
                                   (i & 4 ? 0.5f : -0.5f));
            const glm::vec3 at = p.position + r * (corner * s);
            lo = glm::min(lo, glm::vec2(at.z, at.y));
            hi = glm::max(hi, glm::vec2(at.z, at.y));
        }
    }
}

// The nearest part seen at a side-view point, or -1.
int partAt(const std::vector<SeenPart>& parts, float z, float y) {
    int best = -1;
    float nearest = std::numeric_limits<float>::max();
    for (size_t i = 0; i < parts.size(); ++i) {
        float t = 0.0f;
        if (enters(parts[i], {1.0f, y, z}, t) && t < nearest) {
            nearest = t;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void put(Image& img, int x, int y, glm::vec4 c) {
    std::uint8_t* px = img.pixel(x, y);
    for (int k = 0; k < 4; ++k)
        px[k] = static_cast<std::uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255.0f));
}

constexpr int kIconSamples = 3;           // per pixel and axis, for smooth edges
constexpr float kIconMargin = 0.1f;       // of the picture on each side
const glm::vec4 kBackdrop = style::kHud;  // a rounded chip, as the game's other HUD tiles
const glm::vec4 kRim = style::kHudOutline;
const glm::vec4 kOutline{0.95f, 0.95f, 0.9f, 1.0f};
constexpr float kChipRadius = 0.16f;  // of the picture's height
constexpr float kRimWidth = 2.0f;     // pixels

// Where a sample falls on the chip: outside it (transparent), on its rim, or inside.
enum class OnChip { Outside, Rim, Inside };
OnChip onChip(glm::vec2 p, glm::vec2 size) {
    const float r = kChipRadius * size.y;
    const glm::vec2 q = glm::abs(p - size * 0.5f) - (size * 0.5f - glm::vec2(r));
    const float d =
        glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
    return d > 0.0f ? OnChip::Outside : d > -kRimWidth ? OnChip::Rim : OnChip::Inside;
}

// The part seen at each sample of a side view fitted into width x height samples.
struct SideView {
    int width = 0, height = 0;
    std::vector<int> parts;  // rows top down; -1 where no part is seen
};
SideView sample(const GunLook& look, int width, int height) {
    glm::vec2 lo, hi;
    sideBounds(look, lo, hi);
    const glm::vec2 extent = glm::max(hi - lo, glm::vec2(1e-4f));
    const float unitsPerSample =
        std::max(extent.x / (static_cast<float>(width) * (1.0f - 2.0f * kIconMargin)),
                 extent.y / (static_cast<float>(height) * (1.0f - 2.0f * kIconMargin)));
    const glm::vec2 centre = (lo + hi) * 0.5f;
    std::vector<SeenPart> parts;
    for (const GunPart& p : look.parts) parts.push_back(seen(p));
    SideView view{width, height, std::vector<int>(static_cast<size_t>(width) * height)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const glm::vec2 offset(
                static_cast<float>(x) + 0.5f - static_cast<float>(width) * 0.5f,
                static_cast<float>(height) * 0.5f - static_cast<float>(y) - 0.5f);
            const glm::vec2 at = centre + offset * unitsPerSample;
            view.parts[static_cast<size_t>(y) * width + x] = partAt(parts, at.x, at.y);
        }
    }
    return view;
}

// Whether a part is seen within radius samples (a square) of each sample: two passes of a
// running window, along the rows and then down the columns.
std::vector<bool> grown(const SideView& view, int radius) {
    const int w = view.width, h = view.height;
    auto spread = [radius](const std::vector<int>& in, int count, int stride, int lines,
                           int lineStride) {
        std::vector<int> out(in.size(), 0);
        for (int line = 0; line < lines; ++line) {
            const size_t base = static_cast<size_t>(line) * lineStride;
            int inWindow = 0;
            for (int i = 0; i < std::min(radius, count); ++i) inWindow += in[base + i * stride];
            for (int i = 0; i < count; ++i) {
                if (i + radius < count) inWindow += in[base + (i + radius) * stride];
                if (i - radius - 1 >= 0) inWindow -= in[base + (i - radius - 1) * stride];
                out[base + static_cast<size_t>(i) * stride] = inWindow > 0;
            }
        }
        return out;
    };
    std::vector<int> seen(view.parts.size());
    for (size_t i = 0; i < seen.size(); ++i) seen[i] = view.parts[i] >= 0;
    const std::vector<int> rows = spread(seen, w, 1, h, w);
    const std::vector<int> both = spread(rows, h, w, w, 1);
    return std::vector<bool>(both.begin(), both.end());
}

GunPart boxPart(glm::vec3 at, glm::vec3 size, glm::vec4 colour, glm::vec3 euler = glm::vec3(0.0f),
                glm::vec3 glow = glm::vec3(0.0f)) {
    return {Shape::Box, at, size, euler, colour, glow};
}
GunPart tubePart(glm::vec3 at, float diameter, float length, glm::vec4 colour) {
    return {Shape::Cylinder, at, {diameter, diameter, length}, {}, colour, {}};
}
GunPart ballPart(glm::vec3 at, glm::vec3 size, glm::vec4 colour, glm::vec3 glow = glm::vec3(0.0f)) {
    return {Shape::Sphere, at, size, {}, colour, glow};
}
}  // namespace

// A compact sidearm: a slide over a frame, the grip raked back, a trigger guard, and
// three glowing sight dots on top.
const GunLook& pistolLook() {
    static const GunLook look = [] {
        GunLook g;
        g.parts = {
            boxPart({0, 0.046f, 0.03f}, {0.034f, 0.038f, 0.25f}, kBlued),       // slide
            boxPart({0.0175f, 0.05f, 0.06f}, {0.002f, 0.014f, 0.05f}, kSteel),  // ejection port
            boxPart({0, 0.012f, 0.045f}, {0.03f, 0.03f, 0.2f}, kPolymer),       // frame
            tubePart({0, 0.046f, 0.158f}, 0.018f, 0.012f, kSteel),              // muzzle
            boxPart({0, -0.048f, -0.062f}, {0.032f, 0.115f, 0.048f}, kPolymer, {14, 0, 0}),  // grip
            boxPart({0, -0.108f, -0.078f}, {0.034f, 0.012f, 0.052f}, kBlued, {14, 0, 0}),    // base
            boxPart({0, -0.024f, 0.005f}, {0.01f, 0.007f, 0.06f}, kPolymer),  // guard, bottom
            boxPart({0, -0.008f, 0.034f}, {0.01f, 0.03f, 0.008f}, kPolymer),  // guard, front
            boxPart({0, -0.008f, -0.004f}, {0.006f, 0.022f, 0.007f}, kSteel,
                    {-12, 0, 0}),                                           // trigger
            boxPart({0, 0.07f, -0.085f}, {0.03f, 0.012f, 0.01f}, kBlued),   // rear sight
            boxPart({0, 0.07f, 0.142f}, {0.007f, 0.012f, 0.009f}, kBlued),  // front sight
            boxPart({0, 0.074f, 0.137f}, {0.0045f, 0.0045f, 0.002f}, kSightGreen, {}, kGreenGlow),
            boxPart({-0.0095f, 0.074f, -0.091f}, {0.0045f, 0.0045f, 0.002f}, kSightGreen, {},
                    kGreenGlow),
            boxPart({0.0095f, 0.074f, -0.091f}, {0.0045f, 0.0045f, 0.002f}, kSightGreen, {},
                    kGreenGlow),
        };
        g.muzzle = {0, 0.046f, 0.17f};
        return g;
    }();
    return look;
}

// An assault rifle with wooden furniture: receiver, long barrel with a muzzle brake, a
// curved magazine (two raked pieces), a pistol grip, a stock, and iron sights with a
// glowing tip on the front post.
const GunLook& rifleLook() {
    static const GunLook look = [] {
        GunLook g;
        g.parts = {
            boxPart({0, 0.02f, 0.0f}, {0.046f, 0.066f, 0.32f}, kBlued),    // receiver
            boxPart({0, 0.058f, -0.02f}, {0.04f, 0.014f, 0.26f}, kSteel),  // top cover
            tubePart({0, 0.032f, 0.32f}, 0.022f, 0.32f, kSteel),           // barrel
            boxPart({0, 0.028f, 0.23f}, {0.05f, 0.052f, 0.15f}, kWood),    // handguard
            tubePart({0, 0.032f, 0.49f}, 0.032f, 0.05f, kBlued),           // muzzle brake
            boxPart({0, 0.072f, 0.4f}, {0.006f, 0.046f, 0.008f}, kBlued),  // front post
            boxPart({0, -0.055f, 0.07f}, {0.03f, 0.09f, 0.052f}, kBlued, {-10, 0, 0}),  // magazine
            boxPart({0, -0.125f, 0.095f}, {0.03f, 0.07f, 0.05f}, kBlued, {-24, 0, 0}),  // its curve
            boxPart({0, -0.05f, -0.08f}, {0.032f, 0.095f, 0.04f}, kWood, {18, 0, 0}),   // grip
            boxPart({0, -0.022f, -0.025f}, {0.01f, 0.007f, 0.05f}, kBlued),             // guard
            boxPart({0, 0.005f, -0.28f}, {0.042f, 0.07f, 0.22f}, kWood, {-4, 0, 0}),    // stock
            boxPart({0, -0.012f, -0.395f}, {0.046f, 0.11f, 0.03f}, kBlued, {-4, 0, 0}),  // butt
            boxPart({-0.011f, 0.076f, -0.1f}, {0.006f, 0.024f, 0.012f}, kBlued),  // rear sight ears
            boxPart({0.011f, 0.076f, -0.1f}, {0.006f, 0.024f, 0.012f}, kBlued),
            boxPart({0, 0.069f, -0.1f}, {0.028f, 0.01f, 0.012f}, kBlued),
            boxPart({0, 0.097f, 0.4f}, {0.005f, 0.005f, 0.004f}, {0.6f, 0.05f, 0.05f, 1}, {},
                    kRedGlow),  // the front post's glowing tip
        };
        g.muzzle = {0, 0.032f, 0.52f};
        return g;
    }();
    return look;
}

// A shoulder launcher: a wide olive tube with flared ends, the rocket's head out in front,
// two grips underneath and an open frame sight with a glowing dot on its left side.
const GunLook& launcherLook() {
    static const GunLook look = [] {
        GunLook g;
        g.parts = {
            tubePart({0, 0.05f, 0.04f}, 0.11f, 0.84f, kOlive),             // tube
            tubePart({0, 0.05f, 0.47f}, 0.13f, 0.05f, kBlued),             // front ring
            tubePart({0, 0.05f, -0.4f}, 0.14f, 0.08f, kBlued),             // rear flare
            tubePart({0, 0.05f, 0.52f}, 0.075f, 0.06f, kOlive),            // rocket body
            ballPart({0, 0.05f, 0.57f}, {0.085f, 0.085f, 0.16f}, kBlued),  // warhead
            boxPart({0, -0.04f, -0.02f}, {0.034f, 0.1f, 0.045f}, kPolymer, {15, 0, 0}),  // grip
            boxPart({0, -0.035f, 0.19f}, {0.03f, 0.08f, 0.035f}, kPolymer),      // fore grip
            boxPart({0, -0.012f, 0.0f}, {0.01f, 0.007f, 0.06f}, kPolymer),       // guard
            boxPart({0, 0.0f, -0.17f}, {0.07f, 0.03f, 0.14f}, kPolymer),         // shoulder
            boxPart({-0.072f, 0.085f, 0.12f}, {0.024f, 0.026f, 0.07f}, kBlued),  // sight housing
            boxPart({-0.087f, 0.11f, 0.1f}, {0.004f, 0.034f, 0.005f}, kBlued),   // its open frame
            boxPart({-0.057f, 0.11f, 0.1f}, {0.004f, 0.034f, 0.005f}, kBlued),
            boxPart({-0.072f, 0.127f, 0.1f}, {0.034f, 0.004f, 0.005f}, kBlued),
            boxPart({-0.072f, 0.108f, 0.1f}, {0.005f, 0.005f, 0.002f}, {0.6f, 0.4f, 0.1f, 1}, {},
                    kAmberGlow),  // the aiming dot
        };
        g.muzzle = {0, 0.05f, 0.66f};
        return g;
    }();
    return look;
}

void buildGunModel(GameObject& root, const GunLook& look) {
    Scene& scene = root.scene();
    int i = 0;
    for (const GunPart& p : look.parts) {
        GameObject& part = scene.createObject("Part" + std::to_string(i++), &root.transform());
        part.setLayer(root.layer());
        part.transform().setLocalPosition(p.position);
        part.transform().setLocalRotation(partRotation(p));
        part.transform().setLocalScale(meshScale(p));
        const auto mesh = p.shape == Shape::Box        ? looks::unitBox()
                          : p.shape == Shape::Cylinder ? looks::unitCylinder()
                                                       : looks::unitSphere();
        const Material material =
            p.glow == glm::vec3(0.0f) ? looks::plain(p.colour) : looks::glowing(p.colour, p.glow);
        part.addComponent<MeshRenderer>(mesh, material);
    }
}

std::shared_ptr<Image> gunIcon(const GunLook& look, int width, int height) {
    const SideView view = sample(look, width * kIconSamples, height * kIconSamples);
    const std::vector<bool> near = grown(view, kIconSamples * 2);  // the outline's reach
    auto image = std::make_shared<Image>(width, height);
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            // Colours weighted by their cover, so the chip's see-through corners do not
            // darken its edge.
            glm::vec3 colour(0.0f);
            float cover = 0.0f;
            for (int sy = 0; sy < kIconSamples; ++sy) {
                for (int sx = 0; sx < kIconSamples; ++sx) {
                    const size_t at = static_cast<size_t>(py * kIconSamples + sy) * view.width +
                                      static_cast<size_t>(px * kIconSamples + sx);
                    const glm::vec2 p((px + (sx + 0.5f) / kIconSamples),
                                      (py + (sy + 0.5f) / kIconSamples));
                    const int part = view.parts[at];
                    glm::vec4 c(0.0f);
                    if (part >= 0) {
                        const GunPart& g = look.parts[static_cast<size_t>(part)];
                        // Lighter than the model, so the dark metal reads on the backdrop.
                        c = glm::vec4(
                            glm::mix(glm::vec3(g.colour), glm::vec3(1.0f), 0.35f) + g.glow * 0.5f,
                            1.0f);
                    } else if (near[at]) {
                        c = kOutline;
                    } else {
                        const OnChip where = onChip(p, glm::vec2(width, height));
                        if (where == OnChip::Rim) {
                            c = glm::vec4(glm::mix(glm::vec3(kBackdrop), glm::vec3(kRim), kRim.a),
                                          kBackdrop.a);
                        } else if (where == OnChip::Inside) {
                            c = kBackdrop;
                        }
                    }
                    colour += glm::vec3(c) * c.a;
                    cover += c.a;
                }
            }
            const float n = static_cast<float>(kIconSamples * kIconSamples);
            put(*image, px, py,
                cover > 0.0f ? glm::vec4(colour / cover, cover / n) : glm::vec4(0.0f));
        }
    }
    return image;
}
}  // namespace fpscontent
