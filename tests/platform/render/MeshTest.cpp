#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/render/ProceduralTextures.h"

// Every factory's triangles face outward (the renderer culls back faces, so a wrongly wound
// triangle is a hole): in our left-handed frame cross(p1 - p0, p2 - p0) points against the
// surface normal. Normals are unit length and the bounds match the asked size.
TEST(Mesh, FactoriesBuildOutwardFacingTrianglesOfTheAskedSize) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Mesh>()> make;
        glm::vec3 min, max;
    };
    const Case cases[] = {
        {"box",
         [] {
             return Mesh::box({2, 4, 6});
         },
         {-1, -2, -3},
         {1, 2, 3}},
        {"plane", [] { return Mesh::plane(2, 4); }, {-1, 0, -2}, {1, 0, 2}},
        {"sphere", [] { return Mesh::sphere(0.5f); }, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"cylinder",
         [] { return Mesh::cylinder(0.5f, 2.0f); },
         {-0.5f, -1, -0.5f},
         {0.5f, 1, 0.5f}},
        {"capsule", [] { return Mesh::capsule(0.5f, 2.0f); }, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto m = k.make();
        ASSERT_EQ(m->normals.size(), m->positions.size());
        ASSERT_EQ(m->uvs.size(), m->positions.size());
        ASSERT_EQ(m->indices.size() % 3, 0u);
        for (float axis = 0; axis < 3; ++axis) {
            int a = static_cast<int>(axis);
            EXPECT_NEAR(m->boundsMin()[a], k.min[a], 1e-3f);
            EXPECT_NEAR(m->boundsMax()[a], k.max[a], 1e-3f);
        }
        int wrong = 0;
        for (size_t i = 0; i < m->indices.size(); i += 3) {
            glm::vec3 p0 = m->positions[m->indices[i]];
            glm::vec3 p1 = m->positions[m->indices[i + 1]];
            glm::vec3 p2 = m->positions[m->indices[i + 2]];
            glm::vec3 face = glm::cross(p1 - p0, p2 - p0);
            if (glm::length(face) < 1e-9f) continue;  // degenerate at a pole
            glm::vec3 n = m->normals[m->indices[i]] + m->normals[m->indices[i + 1]] +
                          m->normals[m->indices[i + 2]];
            if (glm::dot(face, n) >= 0.0f) ++wrong;
        }
        EXPECT_EQ(wrong, 0);
        for (const auto& n : m->normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    }
}

TEST(ProceduralTextures, StoneAndTilesAreVariedRepeatableAndSeeded) {
    auto a = ProceduralTextures::stoneWall(64, 1);
    auto b = ProceduralTextures::stoneWall(64, 1);
    auto c = ProceduralTextures::stoneWall(64, 2);
    auto tiles = ProceduralTextures::floorTiles(64, 4);
    ASSERT_EQ(a->width, 64);
    ASSERT_EQ(a->rgba.size(), 64u * 64u * 4u);
    EXPECT_EQ(a->rgba, b->rgba);
    EXPECT_NE(a->rgba, c->rgba);
    for (const auto& img : {a, tiles}) {
        int lo = 255, hi = 0, seeThrough = 0;
        for (size_t i = 0; i < img->rgba.size(); i += 4) {
            lo = std::min<int>(lo, img->rgba[i]);
            hi = std::max<int>(hi, img->rgba[i]);
            if (img->rgba[i + 3] != 255) ++seeThrough;
        }
        EXPECT_EQ(seeThrough, 0);
        EXPECT_GT(hi - lo, 60);  // mortar or grout against faces
    }
    // Tiles repeat: the image's top and bottom rows are both grout.
    EXPECT_EQ(tiles->pixel(10, 0)[0], tiles->pixel(10, 63)[0]);
}
