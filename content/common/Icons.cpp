/*
 * Draws the game's icons from signed distance functions. Each maker stacks layers on a VectorIcon,
 * a layer being a function from a point to its distance from a shape, plus a colour; later layers
 * lie over earlier ones. Points run from about -1 to 1 on both axes with y growing downwards, and
 * a negative distance means inside. Most details are placed by hand to match the silhouette
 * beneath them, so moving one usually means moving the other. The accessors at the end keep one
 * finished icon per maker.
 */
#include "content/common/Icons.h"

#include <array>
#include <cmath>
#include <vector>

#include "content/common/Style.h"
#include "platform/ui/Sdf.h"
#include "platform/ui/VectorIcon.h"

namespace icons {
namespace {
using glm::vec2;
using glm::vec4;
using Shape = SdfAtlas::Shape;

constexpr float kOutline = 0.1f;  // icon units around every silhouette
const vec4 kInk{0.06f, 0.05f, 0.12f, 0.9f};
const vec4 kSheen{1.0f, 1.0f, 1.0f, 0.55f};

// Scales the colour and leaves alpha alone, so a factor below 1 darkens without making the layer
// see-through.
vec4 shade(const vec4& c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// The silhouette with its dark outline, then the fill.
VectorIcon& outlined(VectorIcon& icon, const Shape& shape, const vec4& fill) {
    // Taking 0.1 off a distance moves the edge out by 0.1: the coin's radius of 0.86 gets ink out
    // to 0.96. The ink has to be the first of the two layers, or it would cover the fill. The
    // shape is captured by value, so the layer doesn't depend on the argument outliving this call.
    icon.layer([shape](vec2 p) { return shape(p) - kOutline; }, kInk);
    icon.layer(shape, fill);
    return icon;
}

// Two circles make the lobes; with centres 0.42 from the middle and a radius of 0.46 they just
// overlap there. The four-cornered polygon fills the space under them and runs down to the tip at
// y 0.8.
float heartShape(vec2 p) {
    float lobes =
        sdf::unite(sdf::circle(p, {-0.42f, -0.3f}, 0.46f), sdf::circle(p, {0.42f, -0.3f}, 0.46f));
    float point =
        sdf::polygon(p, {{-0.84f, -0.14f}, {0.0f, -0.38f}, {0.84f, -0.14f}, {0.0f, 0.8f}}, 0.04f);
    return sdf::unite(lobes, point);
}

// Returns the ten corners of a five-pointed star, outer and inner by turns, 36 degrees apart. The
// first angle is minus a quarter turn, which is straight up because y grows downwards. With centre
// (0, 0.04), outer 0.4 and inner 0.17, the first corner is (0, -0.36) and the second about (0.1,
// -0.1).
std::vector<vec2> starPoints(vec2 centre, float outer, float inner) {
    std::vector<vec2> pts;
    for (int i = 0; i < 10; ++i) {
        float a = -1.5707963f + static_cast<float>(i) * 0.6283185f;
        float r = i % 2 == 0 ? outer : inner;
        pts.push_back(centre + vec2(std::cos(a), std::sin(a)) * r);
    }
    return pts;
}

// A flat top at y -0.62, the widest line at y -0.16 and the point at y 0.84. makeDiamond repeats
// these corners for its facets, so change both together.
float gemShape(vec2 p) {
    return sdf::polygon(
        p, {{-0.5f, -0.62f}, {0.5f, -0.62f}, {0.92f, -0.16f}, {0.0f, 0.84f}, {-0.92f, -0.16f}},
        0.04f);
}

// The box is given by centre and half size, so it spans x -0.86 to 0.70, which leaves room on the
// right for the terminal that makeBattery adds.
float batteryBody(vec2 p) {
    return sdf::box(p, {-0.08f, 0.0f}, {0.78f, 0.46f}, 0.14f);
}

float lockBody(vec2 p) {
    return sdf::box(p, {0.0f, 0.32f}, {0.64f, 0.5f}, 0.16f);
}

float lockShackle(vec2 p) {
    // The second operand is negative above y -0.3, so the intersection keeps only the upper half
    // of the ring.
    float arc = sdf::intersect(sdf::ring(p, {0.0f, -0.3f}, 0.4f, 0.12f), p.y - -0.3f);
    // The legs carry on from the ends of the arc at x -0.4 and 0.4 and run down to y 0, below the
    // lock body's top edge at -0.18, so no gap shows between the two.
    float legs = sdf::unite(sdf::segment(p, {-0.4f, -0.3f}, {-0.4f, 0.0f}, 0.12f),
                            sdf::segment(p, {0.4f, -0.3f}, {0.4f, 0.0f}, 0.12f));
    return sdf::unite(arc, legs);
}

VectorIcon makeHeart() {
    VectorIcon icon;
    outlined(icon, heartShape, style::kHeart);
    // The highlight lies wholly within the left lobe, so it never spills over the outline.
    icon.layer([](vec2 p) { return sdf::circle(p, {-0.46f, -0.36f}, 0.17f); }, kSheen);
    return icon;
}

VectorIcon makeGold() {
    VectorIcon icon;
    outlined(
        icon,
        [](vec2 p) {
            return sdf::circle(p, {0, 0}, 0.86f);
        },
        style::kGold);
    // A darker ring set in from the edge gives the coin its rim.
    icon.layer(
        [](vec2 p) {
            return sdf::ring(p, {0, 0}, 0.64f, 0.06f);
        },
        shade(style::kGold, 0.72f));
    // The corners are worked out once and copied into the layer, which saves ten sines and cosines
    // for every point sampled.
    const std::vector<vec2> star = starPoints({0.0f, 0.04f}, 0.4f, 0.17f);
    icon.layer([star](vec2 p) { return sdf::polygon(p, star); }, {1.0f, 0.95f, 0.7f, 1.0f});
    return icon;
}

VectorIcon makeDiamond() {
    VectorIcon icon;
    outlined(icon, gemShape, style::kDiamond);
    // The light band covers the gem from its flat top down to its widest line.
    icon.layer(
        [](vec2 p) {
            return sdf::polygon(
                p, {{-0.5f, -0.62f}, {0.5f, -0.62f}, {0.92f, -0.16f}, {-0.92f, -0.16f}});
        },
        {0.78f, 0.97f, 1.0f, 1.0f});
    // The dark facet takes the lower right, from x 0.3 to the right-hand corner and down to the
    // point. The rest of the lower part keeps the plain fill.
    icon.layer(
        [](vec2 p) {
            return sdf::polygon(p, {{0.0f, 0.84f}, {0.92f, -0.16f}, {0.3f, -0.16f}});
        },
        shade(style::kDiamond, 0.7f));
    return icon;
}

VectorIcon makeMap() {
    VectorIcon icon;
    // The top and bottom edges zigzag at x -0.3 and 0.3, which makes three folded panels out of
    // one outline.
    const std::vector<vec2> paper = {{-0.92f, -0.68f}, {-0.3f, -0.86f}, {0.3f, -0.68f},
                                     {0.92f, -0.86f},  {0.92f, 0.68f},  {0.3f, 0.86f},
                                     {-0.3f, 0.68f},   {-0.92f, 0.86f}};
    outlined(icon, [paper](vec2 p) { return sdf::polygon(p, paper); }, {0.97f, 0.88f, 0.62f, 1});
    // The middle panel again in a darker tone, as if turned from the light. Its four corners are
    // the paper's own fold corners and have to move with them.
    icon.layer(
        [](vec2 p) {
            return sdf::polygon(p,
                                {{-0.3f, -0.86f}, {0.3f, -0.68f}, {0.3f, 0.86f}, {-0.3f, 0.68f}});
        },
        {0.84f, 0.72f, 0.46f, 1.0f});
    // Three dashes climb from the lower left towards the cross that the next layer draws.
    icon.layer(
        [](vec2 p) {
            return sdf::unite({sdf::segment(p, {-0.7f, 0.45f}, {-0.4f, 0.2f}, 0.05f),
                               sdf::segment(p, {-0.2f, 0.05f}, {0.05f, -0.05f}, 0.05f),
                               sdf::segment(p, {0.22f, -0.12f}, {0.38f, -0.2f}, 0.05f)});
        },
        {0.55f, 0.38f, 0.2f, 1.0f});
    icon.layer(
        [](vec2 p) {
            return sdf::unite(sdf::segment(p, {0.42f, -0.55f}, {0.78f, -0.15f}, 0.08f),
                              sdf::segment(p, {0.78f, -0.55f}, {0.42f, -0.15f}, 0.08f));
        },
        {0.9f, 0.2f, 0.2f, 1.0f});
    return icon;
}

VectorIcon makeBattery() {
    VectorIcon icon;
    // The terminal starts at x 0.70, exactly where the body ends. Joining them before outlining
    // gives one line of ink round both instead of a seam between them.
    auto shell = [](vec2 p) {
        return sdf::unite(batteryBody(p), sdf::box(p, {0.8f, 0.0f}, {0.1f, 0.2f}, 0.05f));
    };
    outlined(icon, shell, {0.86f, 0.9f, 0.96f, 1.0f});
    // The dark window spans x -0.72 to 0.56, and the three cells drawn over it span -0.66 to 0.50,
    // so 0.06 of ink stays visible at either end.
    icon.layer([](vec2 p) { return sdf::box(p, {-0.08f, 0.0f}, {0.64f, 0.32f}, 0.06f); }, kInk);
    icon.layer(
        [](vec2 p) {
            // The cells are 0.32 wide and 0.42 apart, which leaves gaps of 0.10; the middle one
            // shares the body's centre at x -0.08.
            return sdf::unite({sdf::box(p, {-0.5f, 0.0f}, {0.16f, 0.24f}, 0.04f),
                               sdf::box(p, {-0.08f, 0.0f}, {0.16f, 0.24f}, 0.04f),
                               sdf::box(p, {0.34f, 0.0f}, {0.16f, 0.24f}, 0.04f)});
        },
        style::kEnergy);
    return icon;
}

VectorIcon makePistol() {
    VectorIcon icon;
    auto gun = [](vec2 p) {
        float slide = sdf::box(p, {0.02f, -0.3f}, {0.8f, 0.2f}, 0.06f);
        float grip = sdf::polygon(
            p, {{-0.66f, -0.12f}, {-0.2f, -0.12f}, {-0.3f, 0.72f}, {-0.78f, 0.72f}}, 0.06f);
        // Here the cutting plane is negated, so the lower half of the ring is kept, the opposite
        // of the lock's shackle.
        float guard = sdf::intersect(sdf::ring(p, {-0.02f, -0.06f}, 0.2f, 0.06f), -(p.y + 0.06f));
        return sdf::unite({slide, grip, guard});
    };
    outlined(icon, gun, {0.78f, 0.82f, 0.9f, 1.0f});
    icon.layer(
        [](vec2 p) {
            return sdf::box(p, {0.08f, -0.42f}, {0.62f, 0.05f}, 0.03f);
        },
        {1.0f, 1.0f, 1.0f, 0.7f});
    return icon;
}

VectorIcon makeRifle() {
    VectorIcon icon;
    // The parts are united into one distance before outlining, so the ink follows the whole gun
    // and not each piece. They must touch or overlap for that: the body ends at x 0.30 and the
    // barrel starts at 0.26.
    auto gun = [](vec2 p) {
        float stock = sdf::polygon(
            p, {{-0.98f, -0.18f}, {-0.55f, -0.2f}, {-0.55f, 0.12f}, {-0.98f, 0.34f}}, 0.04f);
        float body = sdf::box(p, {-0.15f, -0.1f}, {0.45f, 0.16f}, 0.05f);
        float barrel = sdf::box(p, {0.62f, -0.14f}, {0.36f, 0.055f}, 0.02f);
        float mag = sdf::polygon(
            p, {{-0.08f, 0.02f}, {0.16f, 0.02f}, {0.26f, 0.6f}, {0.04f, 0.64f}}, 0.03f);
        float grip = sdf::polygon(
            p, {{-0.44f, 0.02f}, {-0.26f, 0.02f}, {-0.32f, 0.46f}, {-0.5f, 0.44f}}, 0.03f);
        // The sight's lower edge, y -0.26, is also the body's upper edge, so moving either one
        // alone opens a gap or buries the sight.
        float sight = sdf::box(p, {0.0f, -0.32f}, {0.16f, 0.06f}, 0.02f);
        return sdf::unite({stock, body, barrel, mag, grip, sight});
    };
    outlined(icon, gun, {0.72f, 0.62f, 0.42f, 1.0f});
    icon.layer(
        [](vec2 p) {
            return sdf::box(p, {-0.15f, -0.18f}, {0.38f, 0.04f}, 0.02f);
        },
        {1.0f, 0.95f, 0.8f, 0.6f});
    return icon;
}

VectorIcon makeLauncher() {
    VectorIcon icon;
    auto gun = [](vec2 p) {
        float tube = sdf::box(p, {-0.05f, -0.12f}, {0.82f, 0.22f}, 0.08f);
        // The muzzle is taller than the tube and overlaps it from x 0.66 to 0.77.
        float muzzle = sdf::box(p, {0.8f, -0.12f}, {0.14f, 0.3f}, 0.05f);
        float grip = sdf::polygon(
            p, {{-0.3f, 0.08f}, {-0.08f, 0.08f}, {-0.14f, 0.58f}, {-0.36f, 0.56f}}, 0.04f);
        float sight = sdf::box(p, {-0.3f, -0.42f}, {0.12f, 0.1f}, 0.03f);
        return sdf::unite({tube, muzzle, grip, sight});
    };
    outlined(icon, gun, {0.46f, 0.72f, 0.36f, 1.0f});
    icon.layer(
        [](vec2 p) {
            return sdf::box(p, {-0.1f, -0.2f}, {0.62f, 0.05f}, 0.03f);
        },
        {0.85f, 1.0f, 0.75f, 0.6f});
    // The red warhead sits in the muzzle and comes last, over the fill. Its right edge, 0.82 plus
    // 0.12, meets the muzzle's end at x 0.94.
    icon.layer(
        [](vec2 p) {
            return sdf::circle(p, {0.82f, -0.12f}, 0.12f);
        },
        {0.95f, 0.3f, 0.2f, 1.0f});
    return icon;
}

VectorIcon makeLaser() {
    VectorIcon icon;
    auto gun = [](vec2 p) {
        float body = sdf::box(p, {-0.2f, -0.14f}, {0.56f, 0.24f}, 0.2f);
        float barrel = sdf::box(p, {0.62f, -0.14f}, {0.34f, 0.08f}, 0.04f);
        float fin = sdf::polygon(
            p, {{-0.5f, -0.36f}, {0.0f, -0.36f}, {-0.1f, -0.56f}, {-0.42f, -0.56f}}, 0.03f);
        float grip = sdf::polygon(
            p, {{-0.5f, 0.04f}, {-0.26f, 0.04f}, {-0.3f, 0.6f}, {-0.56f, 0.56f}}, 0.05f);
        return sdf::unite({body, barrel, fin, grip});
    };
    outlined(icon, gun, {0.62f, 0.66f, 0.92f, 1.0f});
    // The glowing strip runs along the shared centre line of body and barrel, y -0.14, and stops
    // at x 0.9, a little short of the barrel's end at 0.96.
    icon.layer(
        [](vec2 p) {
            return sdf::box(p, {0.0f, -0.14f}, {0.9f, 0.05f}, 0.05f);
        },
        {0.55f, 1.0f, 1.0f, 1.0f});
    icon.layer(
        [](vec2 p) {
            return sdf::circle(p, {-0.4f, -0.14f}, 0.1f);
        },
        {0.55f, 1.0f, 1.0f, 1.0f});
    return icon;
}

VectorIcon makeLock() {
    VectorIcon icon;
    // The shackle is finished, ink and fill, before the body is drawn, so the body hides the lower
    // ends of its legs. In the other order the legs would lie across the front of the lock.
    outlined(icon, lockShackle, {0.78f, 0.8f, 0.88f, 1.0f});
    outlined(icon, lockBody, {1.0f, 0.76f, 0.25f, 1.0f});
    // A circle and a narrow slot below it overlap to form the keyhole.
    icon.layer(
        [](vec2 p) {
            return sdf::unite(sdf::circle(p, {0.0f, 0.24f}, 0.13f),
                              sdf::box(p, {0.0f, 0.42f}, {0.055f, 0.16f}, 0.03f));
        },
        {0.3f, 0.18f, 0.04f, 1.0f});
    return icon;
}

// Both strokes share the corner (-0.16, 0.44) and the same width, so they join without a notch.
float checkShape(vec2 p) {
    return sdf::unite(sdf::segment(p, {-0.58f, 0.02f}, {-0.16f, 0.44f}, 0.15f),
                      sdf::segment(p, {-0.16f, 0.44f}, {0.62f, -0.46f}, 0.15f));
}

VectorIcon makeCheck() {
    VectorIcon icon;
    outlined(icon, checkShape, {0.5f, 1.0f, 0.62f, 1.0f});
    return icon;
}

VectorIcon makeArrow() {
    VectorIcon icon;
    // The arrow points up, with its tip at y -0.88; the corner at (0, 0.36) cuts the notch into
    // its tail.
    auto head = [](vec2 p) {
        return sdf::polygon(p, {{0.0f, -0.88f}, {0.72f, 0.74f}, {0.0f, 0.36f}, {-0.72f, 0.74f}},
                            0.04f);
    };
    // The outline is laid by hand because it is wider than the one outlined() gives, 0.14 against
    // 0.1, and has its own ink.
    icon.layer([head](vec2 p) { return head(p) - 0.14f; }, {0.05f, 0.05f, 0.1f, 0.95f});
    icon.layer(head, style::kMarker);
    // A lighter facet on the left half, bounded by the centre line, makes the head look folded.
    icon.layer(
        [](vec2 p) {
            return sdf::polygon(p, {{0.0f, -0.7f}, {0.0f, 0.3f}, {-0.56f, 0.6f}});
        },
        {1.0f, 0.97f, 0.75f, 1.0f});
    return icon;
}

VectorIcon makeFlag() {
    VectorIcon icon;
    auto pole = [](vec2 p) { return sdf::segment(p, {-0.52f, -0.82f}, {-0.52f, 0.88f}, 0.08f); };
    auto cloth = [](vec2 p) {
        return sdf::polygon(p, {{-0.46f, -0.84f}, {0.82f, -0.52f}, {-0.46f, -0.14f}}, 0.04f);
    };
    // The pole goes first, so the cloth and its ink pass over it. The cloth starts at x -0.46,
    // inside the pole's right edge at -0.44.
    outlined(icon, pole, {0.9f, 0.9f, 0.95f, 1.0f});
    outlined(icon, cloth, {0.25f, 1.0f, 0.55f, 1.0f});
    return icon;
}

VectorIcon makePlay() {
    VectorIcon icon;
    icon.layer(
        [](vec2 p) {
            // The triangle's corners average out at x -0.05, so it looks centred although it
            // reaches farther right than left.
            return sdf::polygon(p, {{-0.42f, -0.66f}, {0.7f, 0.0f}, {-0.42f, 0.66f}}, 0.1f);
        },
        {1.0f, 1.0f, 1.0f, 1.0f});
    return icon;
}

VectorIcon makeClock() {
    VectorIcon icon;
    outlined(icon,
             [](vec2 p) {
                 return sdf::circle(p, {0, 0.04f}, 0.8f);
             },
             {0.96f, 0.97f, 1.0f, 1});
    icon.layer(
        [](vec2 p) {
            return sdf::ring(p, {0, 0.04f}, 0.66f, 0.06f);
        },
        {0.4f, 0.45f, 0.7f, 1.0f});
    icon.layer(
        [](vec2 p) {
            // Both hands start from the centre shared by the face and the rim, (0, 0.04). The long
            // one points straight up and the short one to the lower right, close to four o'clock.
            return sdf::unite(sdf::segment(p, {0.0f, 0.04f}, {0.0f, -0.44f}, 0.08f),
                              sdf::segment(p, {0.0f, 0.04f}, {0.32f, 0.2f}, 0.08f));
        },
        {0.1f, 0.12f, 0.25f, 1.0f});
    return icon;
}

VectorIcon makeSkull() {
    VectorIcon icon;
    auto head = [](vec2 p) {
        return sdf::unite(sdf::circle(p, {0.0f, -0.16f}, 0.7f),
                          sdf::box(p, {0.0f, 0.5f}, {0.4f, 0.28f}, 0.1f));
    };
    outlined(icon, head, {0.95f, 0.93f, 0.88f, 1.0f});
    // Eyes, nose and two slots between the teeth share one dark layer. The slots end at y 0.76,
    // just inside the jaw's lower edge at 0.78, so they don't break through the outline.
    icon.layer(
        [](vec2 p) {
            return sdf::unite({sdf::circle(p, {-0.28f, -0.1f}, 0.19f),
                               sdf::circle(p, {0.28f, -0.1f}, 0.19f),
                               sdf::polygon(p, {{0.0f, 0.12f}, {0.1f, 0.3f}, {-0.1f, 0.3f}}),
                               sdf::box(p, {-0.15f, 0.64f}, {0.04f, 0.12f}),
                               sdf::box(p, {0.15f, 0.64f}, {0.04f, 0.12f})});
        },
        {0.15f, 0.1f, 0.15f, 1.0f});
    return icon;
}

VectorIcon makeShield() {
    VectorIcon icon;
    auto shield = [](vec2 p) {
        return sdf::polygon(p,
                            {{0.0f, -0.86f},
                             {0.76f, -0.58f},
                             {0.66f, 0.22f},
                             {0.0f, 0.88f},
                             {-0.66f, 0.22f},
                             {-0.76f, -0.58f}},
                            0.06f);
    };
    outlined(icon, shield, {0.45f, 0.62f, 1.0f, 1.0f});
    // The lighter left half has one edge on the centre line and is drawn in from the silhouette,
    // which leaves a border of the plain fill on its outer side.
    icon.layer(
        [](vec2 p) {
            return sdf::polygon(p,
                                {{0.0f, -0.66f}, {0.0f, 0.64f}, {-0.5f, 0.16f}, {-0.58f, -0.44f}});
        },
        {0.7f, 0.82f, 1.0f, 1.0f});
    return icon;
}

VectorIcon makeBolt() {
    VectorIcon icon;
    auto bolt = [](vec2 p) {
        // The corners must stay in this order round the edge, since the two inner ones at y 0.12
        // and y -0.16 make the zigzag.
        return sdf::polygon(p,
                            {{0.18f, -0.9f},
                             {-0.56f, 0.12f},
                             {-0.04f, 0.12f},
                             {-0.2f, 0.9f},
                             {0.56f, -0.16f},
                             {0.06f, -0.16f}},
                            0.03f);
    };
    outlined(icon, bolt, {1.0f, 0.86f, 0.25f, 1.0f});
    return icon;
}

VectorIcon makeBag() {
    VectorIcon icon;
    // The handle is the upper half of a ring, cut off at y -0.3, while the body's fill starts only
    // at y -0.26. The body's ink reaches up to -0.36 and covers the cut ends, so the body has to
    // be drawn second.
    outlined(icon,
             [](vec2 p) {
                 return sdf::intersect(sdf::ring(p, {0, -0.3f}, 0.34f, 0.09f), p.y + 0.3f);
             },
             {0.96f, 0.9f, 0.8f, 1.0f});
    outlined(
        icon,
        [](vec2 p) {
            return sdf::box(p, {0.0f, 0.3f}, {0.72f, 0.56f}, 0.14f);
        },
        style::kAccent);
    // A pale band across the upper part of the bag, 0.12 short of its sides.
    icon.layer(
        [](vec2 p) {
            return sdf::box(p, {0.0f, 0.1f}, {0.6f, 0.06f}, 0.04f);
        },
        {1.0f, 0.85f, 0.55f, 1.0f});
    return icon;
}

VectorIcon makeHome() {
    VectorIcon icon;
    auto house = [](vec2 p) {
        return sdf::polygon(p,
                            {{0.0f, -0.84f},
                             {0.86f, -0.04f},
                             {0.62f, -0.04f},
                             {0.62f, 0.8f},
                             {-0.62f, 0.8f},
                             {-0.62f, -0.04f},
                             {-0.86f, -0.04f}},
                            0.05f);
    };
    icon.layer(house, {1.0f, 1.0f, 1.0f, 1.0f});
    // The door is black at 0.35 alpha, so it darkens whatever lies under it and has no fixed
    // colour. It ends at y 0.8, level with the floor of the house.
    icon.layer(
        [](vec2 p) {
            return sdf::box(p, {0.0f, 0.5f}, {0.18f, 0.3f}, 0.04f);
        },
        {0.0f, 0.0f, 0.0f, 0.35f});
    return icon;
}

VectorIcon makeRetry() {
    VectorIcon icon;
    auto arrow = [](vec2 p) {
        // The triangle starts at the ring's centre and takes out a slice of about 31 degrees at
        // the upper right. It runs on to x 1.2, well past the ring, so the band is cut through
        // completely; the arrowhead sits at the upper end of the gap.
        float arc = sdf::subtract(sdf::ring(p, {0, 0.04f}, 0.6f, 0.13f),
                                  sdf::polygon(p, {{0.0f, 0.04f}, {1.2f, -0.9f}, {1.2f, -0.1f}}));
        float head = sdf::polygon(p, {{0.3f, -0.9f}, {0.86f, -0.5f}, {0.28f, -0.1f}}, 0.03f);
        return sdf::unite(arc, head);
    };
    icon.layer(arrow, {1.0f, 1.0f, 1.0f, 1.0f});
    return icon;
}

VectorIcon makeClose() {
    VectorIcon icon;
    icon.layer(
        [](vec2 p) {
            return sdf::unite(sdf::segment(p, {-0.52f, -0.52f}, {0.52f, 0.52f}, 0.15f),
                              sdf::segment(p, {0.52f, -0.52f}, {-0.52f, 0.52f}, 0.15f));
        },
        {1.0f, 1.0f, 1.0f, 1.0f});
    return icon;
}

// One drawing serves both chevrons. The direction must be 1 or -1: any other value would stretch
// the shape, and with it the stroke.
VectorIcon makeChevron(float direction) {
    VectorIcon icon;
    icon.layer(
        [direction](vec2 p) {
            // Mirrors the sampled point and not the shape. With 1 the corner lies at x -0.3 and
            // points left; with -1 a point at x 0.3 is looked up at -0.3, so the corner appears on
            // the right.
            vec2 q{p.x * direction, p.y};
            return sdf::unite(sdf::segment(q, {0.3f, -0.62f}, {-0.3f, 0.0f}, 0.17f),
                              sdf::segment(q, {-0.3f, 0.0f}, {0.3f, 0.62f}, 0.17f));
        },
        {1.0f, 1.0f, 1.0f, 1.0f});
    return icon;
}

VectorIcon makeStar() {
    VectorIcon icon;
    // A star reaches farther up from its centre than down, so the centre is lowered by 0.06: it
    // then spans about y -0.84 to 0.79.
    const std::vector<vec2> star = starPoints({0.0f, 0.06f}, 0.9f, 0.4f);
    outlined(
        icon, [star](vec2 p) { return sdf::polygon(p, star, 0.04f); }, style::kGold);
    return icon;
}

VectorIcon makeBullets() {
    VectorIcon icon;
    // This silhouette holds the whole cartridge, tip included, so the outline runs round all of
    // it. The tips are then painted again in copper, and the x positions in both loops have to
    // stay the same.
    auto cases = [](vec2 p) {
        // A distance larger than any in the icon: uniting takes the smaller value, so the first
        // shape simply replaces it.
        float d = 1e9f;
        for (float x : {-0.46f, 0.0f, 0.46f}) {
            d = sdf::unite(d, sdf::box(p, {x, 0.4f}, {0.15f, 0.38f}, 0.03f));
            d = sdf::unite(d, sdf::segment(p, {x, -0.06f}, {x, -0.42f}, 0.15f));
        }
        return d;
    };
    auto tips = [](vec2 p) {
        float d = 1e9f;
        for (float x : {-0.46f, 0.0f, 0.46f})
            d = sdf::unite(d, sdf::segment(p, {x, -0.06f}, {x, -0.42f}, 0.15f));
        return d;
    };
    outlined(icon, cases, {0.96f, 0.76f, 0.3f, 1.0f});
    icon.layer(tips, {0.86f, 0.5f, 0.28f, 1.0f});
    return icon;
}
VectorIcon makePause() {
    VectorIcon icon;
    icon.layer(
        [](vec2 p) {
            // Two bars of equal size on either side of the middle, with 0.28 left clear between
            // them.
            return sdf::unite(sdf::box(p, {-0.3f, 0.0f}, {0.16f, 0.62f}, 0.08f),
                              sdf::box(p, {0.3f, 0.0f}, {0.16f, 0.62f}, 0.08f));
        },
        {1.0f, 1.0f, 1.0f, 1.0f});
    return icon;
}

// A dart to the right with speed lines behind it: the hero's speed.
VectorIcon makeSpeed() {
    VectorIcon icon;
    auto shape = [](vec2 p) {
        // The corner at x 0.14 lies ahead of the two rear corners at -0.1 and cuts a notch into
        // the dart's back, where the middle speed line reaches in.
        float dart =
            sdf::polygon(p, {{-0.1f, -0.62f}, {0.9f, 0.0f}, {-0.1f, 0.62f}, {0.14f, 0.0f}}, 0.04f);
        float lines = sdf::unite({sdf::segment(p, {-0.84f, -0.4f}, {-0.34f, -0.4f}, 0.09f),
                                  sdf::segment(p, {-0.9f, 0.0f}, {-0.16f, 0.0f}, 0.09f),
                                  sdf::segment(p, {-0.84f, 0.4f}, {-0.34f, 0.4f}, 0.09f)});
        return sdf::unite(dart, lines);
    };
    outlined(icon, shape, {0.5f, 0.86f, 1.0f, 1.0f});
    return icon;
}

// Eight teeth round a wheel with a hole: the settings.
struct GearTooth {
    // Centre of the tooth, 0.66 from the middle of the wheel.
    vec2 at;
    // Kept ready-made, so that gearShape needs no new turn for each point it samples.
    sdf::Turn turn;
};

// Eight teeth around the wheel, each turned to face out.
const std::array<GearTooth, 8>& gearTeeth() {
    // Filled on the first call and shared from then on; the table never changes afterwards.
    static const std::array<GearTooth, 8> teeth = [] {
        std::array<GearTooth, 8> t{};
        for (int i = 0; i < 8; ++i) {
            // An eighth of a full turn per step: tooth 0 sits on the right, and tooth 2, at a
            // quarter turn, at the bottom because y grows downwards.
            float a = static_cast<float>(i) * 0.7853982f;
            t[static_cast<size_t>(i)] = {vec2(std::cos(a), std::sin(a)) * 0.66f, sdf::Turn(a)};
        }
        return t;
    }();
    return teeth;
}

float gearShape(vec2 p) {
    // The wheel has a radius of 0.6 and the teeth reach from 0.46 to 0.86, so each one is rooted
    // 0.14 deep in it. The hole of 0.24 stays clear of them.
    float d = sdf::circle(p, {0, 0}, 0.6f);
    for (const GearTooth& tooth : gearTeeth())
        d = sdf::unite(d, sdf::turnedBox(p, tooth.at, {0.2f, 0.15f}, tooth.turn, 0.04f));
    return sdf::subtract(d, sdf::circle(p, {0, 0}, 0.24f));
}

VectorIcon makeGear() {
    VectorIcon icon;
    outlined(icon, gearShape, {0.86f, 0.89f, 0.98f, 1.0f});
    // The darker ring runs between the hole and the rim, on the solid part of the wheel.
    icon.layer(
        [](vec2 p) {
            return sdf::ring(p, {0, 0}, 0.42f, 0.05f);
        },
        {0.62f, 0.67f, 0.84f, 1.0f});
    return icon;
}
// A speaker: the magnet's box and the cone opening to the right, a little left of centre.
float speakerShape(vec2 p) {
    // The magnet ends at x -0.40 and the cone starts at -0.44, so they merge into one shape. Both
    // sound icons use it, so a change here shows in each.
    float magnet = sdf::box(p, {-0.56f, 0.0f}, {0.16f, 0.22f}, 0.04f);
    float cone =
        sdf::polygon(p, {{-0.44f, -0.22f}, {0.04f, -0.6f}, {0.04f, 0.6f}, {-0.44f, 0.22f}}, 0.05f);
    return sdf::unite(magnet, cone);
}

VectorIcon makeSound() {
    VectorIcon icon;
    auto shape = [](vec2 p) {
        // Two arcs in the wedge to the right of the cone.
        float wedge = sdf::polygon(p, {{0.04f, 0.0f}, {1.2f, -1.0f}, {1.2f, 1.0f}});
        // Whole rings round the middle of the cone's mouth. Uncut they would run back across the
        // speaker; the intersection with the wedge below leaves only the parts that face right.
        float waves = sdf::unite(sdf::ring(p, {0.04f, 0.0f}, 0.36f, 0.08f),
                                 sdf::ring(p, {0.04f, 0.0f}, 0.68f, 0.08f));
        return sdf::unite(speakerShape(p), sdf::intersect(waves, wedge));
    };
    icon.layer(shape, {1.0f, 1.0f, 1.0f, 1.0f});
    return icon;
}

VectorIcon makeMuted() {
    VectorIcon icon;
    // One stroke at two widths: 0.2 cuts the speaker and 0.1 draws the line, which leaves 0.1
    // clear on each side. Both layers are white, so without that gap the line would vanish into
    // the speaker.
    auto slash = [](vec2 p, float halfWidth) {
        return sdf::segment(p, {-0.72f, -0.72f}, {0.72f, 0.72f}, halfWidth);
    };
    // The speaker, cut clear round the stroke, then the stroke itself.
    icon.layer([slash](vec2 p) { return sdf::subtract(speakerShape(p), slash(p, 0.2f)); },
               {1.0f, 1.0f, 1.0f, 1.0f});
    icon.layer([slash](vec2 p) { return slash(p, 0.1f); }, {1.0f, 1.0f, 1.0f, 1.0f});
    return icon;
}

// Also the horizontal bar of the plus, which keeps the two signs equal in length and weight.
float minusShape(vec2 p) {
    return sdf::box(p, {0.0f, 0.0f}, {0.58f, 0.12f}, 0.06f);
}

VectorIcon makeMinus() {
    VectorIcon icon;
    icon.layer(minusShape, {1.0f, 1.0f, 1.0f, 1.0f});
    return icon;
}

VectorIcon makePlus() {
    VectorIcon icon;
    icon.layer(
        [](vec2 p) {
            // The second bar swaps the half sizes of the first, 0.12 by 0.58, so both arms match.
            return sdf::unite(minusShape(p), sdf::box(p, {0.0f, 0.0f}, {0.12f, 0.58f}, 0.06f));
        },
        {1.0f, 1.0f, 1.0f, 1.0f});
    return icon;
}
}  // namespace

// Defines one accessor around a local static. The first call runs the maker, once even if several
// threads arrive together, and an icon nobody asks for is never built. The returned reference
// stays good until the program exits.
#define MAZE_ICON(name, maker)             \
    const VectorIcon& name() {             \
        static const VectorIcon i = maker; \
        return i;                          \
    }
MAZE_ICON(heart, makeHeart())
MAZE_ICON(gold, makeGold())
MAZE_ICON(diamond, makeDiamond())
MAZE_ICON(map, makeMap())
MAZE_ICON(battery, makeBattery())
MAZE_ICON(pistol, makePistol())
MAZE_ICON(rifle, makeRifle())
MAZE_ICON(launcher, makeLauncher())
MAZE_ICON(laser, makeLaser())
MAZE_ICON(lock, makeLock())
MAZE_ICON(check, makeCheck())
MAZE_ICON(arrow, makeArrow())
MAZE_ICON(flag, makeFlag())
MAZE_ICON(play, makePlay())
MAZE_ICON(clock, makeClock())
MAZE_ICON(skull, makeSkull())
MAZE_ICON(shield, makeShield())
MAZE_ICON(bolt, makeBolt())
MAZE_ICON(bag, makeBag())
MAZE_ICON(home, makeHome())
MAZE_ICON(retry, makeRetry())
MAZE_ICON(close, makeClose())
MAZE_ICON(chevronLeft, makeChevron(1.0f))
MAZE_ICON(chevronRight, makeChevron(-1.0f))
MAZE_ICON(star, makeStar())
MAZE_ICON(bullets, makeBullets())
MAZE_ICON(pause, makePause())
MAZE_ICON(gear, makeGear())
MAZE_ICON(speed, makeSpeed())
MAZE_ICON(sound, makeSound())
MAZE_ICON(muted, makeMuted())
MAZE_ICON(minus, makeMinus())
MAZE_ICON(plus, makePlus())
#undef MAZE_ICON
}  // namespace icons
