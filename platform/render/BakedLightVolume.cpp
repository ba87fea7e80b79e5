#include "platform/render/BakedLightVolume.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/LightFalloff.h"

namespace {
constexpr float kHeightMargin = 0.5f;
}

BakedLightVolume::BakedLightVolume() {
    glGenTextures(1, &texture_);
    allocate();
    uploadLayer(0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
}

BakedLightVolume::~BakedLightVolume() {
    glDeleteTextures(1, &texture_);
}

void BakedLightVolume::update(const std::vector<Source>& sources, float heightLo, float heightHi) {
    if (sources == sources_ && bakes_ > 0) return;
    sources_ = sources;
    bake(heightLo, heightHi);
}

void BakedLightVolume::bake(float heightLo, float heightHi) {
    ++bakes_;
    samples_ = glm::ivec3(1);
    origin_ = glm::vec3(0.0f);
    inverseSize_ = glm::vec3(0.0f);
    if (sources_.empty()) {
        allocate();
        uploadLayer(0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
        return;
    }
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const Source& s : sources_) {
        lo = glm::min(lo, s.position - glm::vec3(s.range));
        hi = glm::max(hi, s.position + glm::vec3(s.range));
    }
    if (heightHi > heightLo) {
        lo.y = std::max(lo.y, heightLo - kHeightMargin);
        hi.y = std::min(hi.y, heightHi + kHeightMargin);
        if (hi.y <= lo.y) hi.y = lo.y + kTexel;
    }
    glm::vec3 extent = hi - lo;
    samples_ = glm::clamp(glm::ivec3(glm::ceil(extent / kTexel)), glm::ivec3(2),
                          glm::ivec3(kMaxSide, kMaxLayers, kMaxSide));
    glm::vec3 step = extent / glm::vec3(samples_);
    // The samples within each light's reach.
    std::vector<Reach> reach;
    for (const Source& s : sources_) {
        reach.push_back(
            {glm::max(glm::ivec3(glm::floor((s.position - s.range - lo) / step)), 0),
             glm::min(glm::ivec3(glm::ceil((s.position + s.range - lo) / step)), samples_ - 1)});
    }
    chroma_ = meanChroma();
    // Two layers of constant height at a time (each texel holds its own and the next one's),
    // so the whole volume is never held in floats.
    allocate();
    std::vector<float> lower(static_cast<size_t>(samples_.x) * samples_.z * 3), upper;
    lightLayer(0, lo, step, reach, lower);
    for (int y = 0; y < samples_.y; ++y) {
        upper = lower;
        if (y + 1 < samples_.y) lightLayer(y + 1, lo, step, reach, upper);
        uploadLayer(y, lower, upper);
        std::swap(lower, upper);
    }
    origin_ = glm::vec3(lo.x, lo.z, lo.y + 0.5f * step.y);
    lo_ = lo;
    hi_ = hi;
    inverseSize_ = glm::vec3(1.0f / extent.x, 1.0f / extent.z, 1.0f / step.y);
}

void BakedLightVolume::lightLayer(int y, glm::vec3 lo, glm::vec3 step,
                                  const std::vector<Reach>& reach, std::vector<float>& rgb) const {
    std::fill(rgb.begin(), rgb.end(), 0.0f);
    for (size_t i = 0; i < sources_.size(); ++i) {
        const Source& s = sources_[i];
        const auto& [a, b] = reach[i];
        if (y < a.y || y > b.y) continue;
        for (int z = a.z; z <= b.z; ++z) {
            for (int x = a.x; x <= b.x; ++x) {
                glm::vec3 p = lo + (glm::vec3(x, y, z) + 0.5f) * step;
                glm::vec3 d = p - s.position;
                float dist = glm::length(d);
                if (dist >= s.range) continue;
                float att = lightfalloff::distance(dist / s.range);
                if (s.cosHalfAngle >= -1.0f) {
                    glm::vec3 dir = dist > 1e-4f ? d / dist : s.direction;
                    att *= lightfalloff::cone(s.cosHalfAngle, glm::dot(dir, s.direction));
                }
                float* out = &rgb[(static_cast<size_t>(z) * samples_.x + x) * 3];
                glm::vec3 add = s.color * (att * kSurfaceFactor);
                out[0] += add.r;
                out[1] += add.g;
                out[2] += add.b;
            }
        }
    }
}

glm::vec2 BakedLightVolume::meanChroma() const {
    glm::vec3 sum(0.0f);
    for (const Source& s : sources_) sum += glm::max(s.color, glm::vec3(0.0f));
    float total = sum.r + sum.g + sum.b;
    return total > 0.0f ? glm::vec2(sum.r, sum.g) / total : glm::vec2(1.0f / 3.0f);
}

void BakedLightVolume::allocate() {
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, samples_.x, samples_.z, samples_.y, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
}

void BakedLightVolume::uploadLayer(int y, const std::vector<float>& lower,
                                   const std::vector<float>& upper) {
    // Eight bits a channel filter fastest in a software rasteriser; the square root keeps
    // the dim end, where the eye sees steps, finely graded. Each texel: the summed light
    // (red + green + blue) of its layer and of the next one up, then the share of red and
    // of green in the two together (where they hold no light, the sources' mean share, so
    // the filter never blends in a colour no light has).
    auto code = [](float light) {
        float coded = std::sqrt(std::clamp(light / kRange, 0.0f, 1.0f));
        return static_cast<std::uint8_t>(std::lround(coded * 255.0f));
    };
    auto share = [](float part) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(part, 0.0f, 1.0f) * 255.0f));
    };
    texels_.resize(lower.size() / 3 * 4);
    for (size_t i = 0; i < lower.size() / 3; ++i) {
        const float* a = &lower[i * 3];
        const float* b = &upper[i * 3];
        float below = a[0] + a[1] + a[2], above = b[0] + b[1] + b[2];
        float both = below + above;
        glm::vec2 chroma = both > 1e-6f ? glm::vec2(a[0] + b[0], a[1] + b[1]) / both : chroma_;
        texels_[i * 4 + 0] = code(below);
        texels_[i * 4 + 1] = code(above);
        // Red's rounding is carried into green, so blue (the rest) is off by half a step at most.
        std::uint8_t red = share(chroma.x);
        texels_[i * 4 + 2] = red;
        texels_[i * 4 + 3] = share(chroma.x + chroma.y - static_cast<float>(red) / 255.0f);
    }
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, y, samples_.x, samples_.z, 1, GL_RGBA,
                    GL_UNSIGNED_BYTE, texels_.data());
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
}
