#include "content/fps/GunShapes.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

namespace {
glm::ivec4 at(const Image& img, int x, int y) {
    const std::uint8_t* p = img.pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}
}  // namespace

// The icon is the parts seen from the right side, muzzle to the right, fitted into the
// picture with a margin: a long red barrel in front of a blue block that it partly covers,
// outlined in white on a dark see-through chip with rounded corners.
TEST(GunIcon, ThePartsFromTheSideFittedAndOutlined) {
    using fpscontent::GunPart;
    using fpscontent::PartShape;
    fpscontent::GunLook look;
    look.parts.push_back(
        {PartShape::Box, {0.1f, 0, 0}, {0.02f, 0.1f, 0.1f}, {}, {0, 0, 1, 1}, {}});  // block
    look.parts.push_back({PartShape::Cylinder,
                          {0.0f, 0, 0.05f},
                          {0.04f, 0.04f, 0.3f},
                          {},
                          {1, 0, 0, 1},
                          {}});  // barrel, behind the block seen from the right
    const auto icon = fpscontent::gunIcon(look, 100, 50);
    ASSERT_EQ(icon->width, 100);
    // Side view from +x: the block stands at x = 0.1, nearer than the barrel at x = 0.
    // Across: z from -0.1 to 0.2 fills 80 of 100 pixels; the barrel's muzzle end at the right.
    const glm::ivec4 middle = at(*icon, 37, 25);  // z = 0.0: the block in front of the barrel
    EXPECT_GT(middle.b, 200);
    EXPECT_LT(middle.r, 120);
    const glm::ivec4 barrel = at(*icon, 80, 25);  // z = 0.16: the barrel alone
    EXPECT_GT(barrel.r, 200);
    EXPECT_LT(barrel.b, 120);
    EXPECT_EQ(at(*icon, 5, 25).a, 189);  // the chip, see-through
    EXPECT_EQ(at(*icon, 0, 0).a, 0);     // past its rounded corner
    // The muzzle end (z = 0.2) falls at x = 89.5; the outline runs two pixels past it.
    EXPECT_GT(at(*icon, 90, 25).r, 200);
    EXPECT_GT(at(*icon, 90, 25).b, 200);
    EXPECT_EQ(at(*icon, 95, 25).a, 189);
}
