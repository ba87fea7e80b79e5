#pragma once
// The light of the static lights (Light::isStatic, such as wall lamps that never move)
// baked into a texture over the space they reach, so a fragment pays one filtered read
// for all of them instead of a loop over lights. It bakes again only when a static light
// appears, goes, moves or changes. The volume holds the light arriving at each point, not
// its direction, so a static light reaches every surface within its range by distance
// alone (scaled by kSurfaceFactor, the mean facing of a surface to a nearby lamp).
//
// The volume is a 2D array texture with one layer per height, each texel holding the light's
// amount at its own height and at the next one up, and its colour (the share of red and of
// green): the mesh shader reads the layer below a point bilinearly and blends the two amounts
// by height. Where the static lights share one colour (the maze's lamps) that is exactly a
// trilinear read of the light, at much less cost to a software rasteriser than a read of a 3D
// texture (or two of 2D ones); where lights of different colours overlap, the colour between
// two layers is the mean of the two.
#include <GLES3/gl3.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

class BakedLightVolume {
public:
    struct Source {
        glm::vec3 position{0.0f};
        glm::vec3 direction{0.0f, 0.0f, 1.0f};
        glm::vec3 color{1.0f};       // times the intensity
        float range = 1.0f;          // world units
        float cosHalfAngle = -2.0f;  // of a spot light's cone; below -1 for a point light
        bool operator==(const Source&) const = default;
    };
    static constexpr float kTexel = 0.3f;  // world units between samples, at most
    static constexpr int kMaxSide = 224;   // samples across, at most (so a texel may grow)
    static constexpr int kMaxLayers = 24;  // samples up, at most
    static constexpr float kSurfaceFactor = 0.7f;
    // The brightest light (red + green + blue) the volume holds; a texel's amount t codes
    // the light kRange * t * t.
    static constexpr float kRange = 8.0f;

    BakedLightVolume();
    ~BakedLightVolume();
    BakedLightVolume(const BakedLightVolume&) = delete;
    BakedLightVolume& operator=(const BakedLightVolume&) = delete;

    // Bakes when the sources differ from the last bake. The volume spans what the sources
    // reach, and vertically no more than from heightLo to heightHi (the lit geometry).
    void update(const std::vector<Source>& sources, float heightLo, float heightHi);

    // A 2D array texture (one black texel when there is nothing baked), linear within each
    // layer, edge-clamped; layer k holds the samples of height k, rows along z, columns along x:
    // the coded amount of light there and at height k + 1 (the top layer's own again), and
    // the share of red and of green in the light.
    GLuint texture() const { return texture_; }
    // Where a world point p reads: ((p.x, p.z, p.y) - origin) * inverseSize gives its texture
    // coordinates within a layer, then its height in layers (0 at the lowest layer's centre,
    // clamped to 0 .. layers - 1 before the layer below it is read).
    glm::vec3 origin() const { return origin_; }
    glm::vec3 inverseSize() const { return inverseSize_; }
    glm::ivec3 samples() const { return samples_; }  // x, height (the layers), z
    int layers() const { return samples_.y; }
    // Whether any baked light can reach into a world box.
    bool reaches(glm::vec3 lo, glm::vec3 hi) const {
        return !sources_.empty() && glm::all(glm::lessThanEqual(lo, hi_)) &&
               glm::all(glm::lessThanEqual(lo_, hi));
    }
    int bakes() const { return bakes_; }

private:
    void bake(float heightLo, float heightHi);
    struct Reach {
        glm::ivec3 lo, hi;  // the samples a source reaches
    };
    void allocate();  // storage for samples_, unfilled
    // The light of height y (red, green, blue for each sample, rows along z).
    void lightLayer(int y, glm::vec3 lo, glm::vec3 step, const std::vector<Reach>& reach,
                    std::vector<float>& rgb) const;
    glm::vec2 meanChroma() const;  // the sources' shares of red and of green
    // The layer of height y, from its light and the light one layer up.
    void uploadLayer(int y, const std::vector<float>& lower, const std::vector<float>& upper);

    std::vector<Source> sources_;
    GLuint texture_ = 0;
    glm::vec3 origin_{0.0f};
    glm::vec3 lo_{0.0f}, hi_{0.0f};  // the baked span
    glm::vec3 inverseSize_{0.0f};
    glm::ivec3 samples_{1};
    int bakes_ = 0;
    glm::vec2 chroma_{1.0f / 3.0f};
    std::vector<std::uint8_t> texels_;  // one layer, coded
};
