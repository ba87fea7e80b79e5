// The rows the kept sky holds: every row where a pixel's ray rises above the horizon, and
// not many more, for views turned every way (no GL needed: the rays are worked out as the
// sky's vertex shader does).
#include "platform/render/SkyPicture.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace {
// The height of the ray through the centre of pixel (x, y) of the viewport.
float rayHeight(const glm::mat4& inverse, glm::vec3 eye, glm::ivec2 size, int x, int y) {
    glm::vec2 ndc((2.0f * x + 1.0f) / size.x - 1.0f, (2.0f * y + 1.0f) / size.y - 1.0f);
    glm::vec4 far = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    return far.y - eye.y * far.w;
}
}  // namespace

TEST(SkyPicture, KeptRowsHoldEveryRowAboveTheHorizonAndLittleMore) {
    struct Case {
        const char* name;
        glm::vec3 eye, target, up;
        int firstRow, endRow;  // expected rows; -1: not checked beyond the coverage
    };
    const glm::ivec2 size(320, 180);
    const glm::vec3 upright(0, 1, 0);
    const Case cases[] = {
        {"level: the upper half", {0, 1, 0}, {0, 1, 10}, upright, -1, size.y},
        {"down on a maze: the top rows", {0, 3, -4}, {0, 0, 6}, upright, -1, size.y},
        {"straight down: none", {0, 10, 0}, {0, 0, 0.01f}, upright, 0, 0},
        {"steeply down: none", {0, 10, 0}, {0, 0, 3}, upright, 0, 0},
        {"up at the stars: all", {0, 1, 0}, {0, 20, 5}, upright, 0, size.y},
        {"upside down: the bottom rows", {0, 1, 0}, {0, 1, 10}, {0, -1, 0}, 0, -1},
        {"rolled: the horizon slants", {0, 1, 0}, {0, 0.5f, 10}, {0.6f, 0.8f, 0}, -1, size.y},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glm::mat4 viewProj =
            glm::perspective(glm::radians(60.0f), float(size.x) / size.y, 0.3f, 100.0f) *
            glm::lookAt(c.eye, c.target, c.up);
        SkyPicture::View view = SkyPicture::View::of(viewProj, c.eye);
        view.viewport = {0, 0, size.x, size.y};
        glm::ivec2 rows = view.skyRows();
        if (c.firstRow >= 0) {
            EXPECT_EQ(rows.x, c.firstRow);
        }
        if (c.endRow >= 0) {
            EXPECT_EQ(rows.y, c.endRow);
        }
        ASSERT_LE(0, rows.x);
        ASSERT_LE(rows.x, rows.y);
        ASSERT_LE(rows.y, size.y);
        // Every row with a ray above the horizon is kept; kept rows beyond those are fewer
        // than the rounding and the spare rows.
        glm::mat4 inverse = glm::inverse(viewProj);
        int needLo = size.y, needHi = 0;
        for (int y = 0; y < size.y; ++y) {
            for (int x : {0, size.x / 2, size.x - 1}) {
                if (rayHeight(inverse, c.eye, size, x, y) > 0.0f) {
                    needLo = std::min(needLo, y);
                    needHi = std::max(needHi, y + 1);
                }
            }
        }
        if (needLo < needHi) {
            EXPECT_LE(rows.x, needLo);
            EXPECT_GE(rows.y, needHi);
            EXPECT_LT((rows.y - rows.x) - (needHi - needLo), SkyPicture::kRowStep + 4);
        } else {
            EXPECT_EQ(rows.x, rows.y);
        }
    }
}
