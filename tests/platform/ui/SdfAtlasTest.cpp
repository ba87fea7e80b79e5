#include "platform/ui/SdfAtlas.h"

#include <gtest/gtest.h>

#include "platform/ui/Sdf.h"

namespace {
SdfAtlas::Shape disc(float radius) {
    return [radius](glm::vec2 p) { return sdf::circle(p, glm::vec2(0.0f), radius); };
}
}  // namespace

// Shapes registered past the atlas's rows add one row of cells at a time, and a cell baked
// before the atlas grew keeps its distances.
TEST(SdfAtlas, GrowsByARowOfCellsAndKeepsWhatWasBaked) {
    SdfAtlas atlas;
    const int height = atlas.image().height;
    const int cellsFitting = height / SdfAtlas::kCell * SdfAtlas::kColumns;
    while (atlas.cellCount() < cellsFitting - 1) atlas.add(disc(0.9f));
    const int early = atlas.add(disc(0.5f));  // the last cell of the first rows
    const float inside = atlas.distanceAt(early, {0.4f, 0.0f});
    const float outside = atlas.distanceAt(early, {0.0f, 0.6f});
    EXPECT_NEAR(inside, -0.1f, 0.01f);
    EXPECT_NEAR(outside, 0.1f, 0.01f);
    EXPECT_EQ(atlas.image().height, height);

    const int late = atlas.add(disc(0.7f));
    EXPECT_EQ(atlas.image().height, height + SdfAtlas::kCell);
    EXPECT_EQ(atlas.distanceAt(early, {0.4f, 0.0f}), inside);
    EXPECT_EQ(atlas.distanceAt(early, {0.0f, 0.6f}), outside);
    EXPECT_NEAR(atlas.distanceAt(late, {0.6f, 0.0f}), -0.1f, 0.01f);
    EXPECT_NEAR(atlas.distanceAt(late, {0.0f, -0.8f}), 0.1f, 0.01f);

    for (int i = 0; i < SdfAtlas::kColumns; ++i) atlas.add(disc(0.9f));
    EXPECT_EQ(atlas.image().height, height + 2 * SdfAtlas::kCell);
}
