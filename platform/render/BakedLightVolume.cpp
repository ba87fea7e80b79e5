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
    uploadLayer(0, {0.0f, 0.0f, 0.0f});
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
        uploadLayer(0, {0.0f, 0.0f, 0.0f});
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
    std::vector<std::pair<glm::ivec3, glm::ivec3>> reach;
    for (const Source& s : sources_) {
        reach.push_back(
            {glm::max(glm::ivec3(glm::floor((s.position - s.range - lo) / step)), 0),
             glm::min(glm::ivec3(glm::ceil((s.position + s.range - lo) / step)), samples_ - 1)});
    }
    // One layer of constant height at a time, so the whole volume is never held in floats.
    allocate();
    std::vector<float> rgb(static_cast<size_t>(samples_.x) * samples_.z * 3);
    for (int y = 0; y < samples_.y; ++y) {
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
        uploadLayer(y, rgb);
    }
    origin_ = glm::vec3(lo.x, lo.z, lo.y + 0.5f * step.y);
    lo_ = lo;
    hi_ = hi;
    inverseSize_ = glm::vec3(1.0f / extent.x, 1.0f / extent.z, 1.0f / step.y);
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

void BakedLightVolume::uploadLayer(int y, const std::vector<float>& rgb) {
    // Eight bits a channel filter fastest in a software rasteriser; the square root keeps
    // the dim end, where the eye sees steps, finely graded.
    texels_.assign(rgb.size() / 3 * 4, 255);
    for (size_t i = 0; i < rgb.size() / 3; ++i) {
        for (size_t c = 0; c < 3; ++c) {
            float coded = std::sqrt(std::clamp(rgb[i * 3 + c] / kRange, 0.0f, 1.0f));
            texels_[i * 4 + c] = static_cast<std::uint8_t>(std::lround(coded * 255.0f));
        }
    }
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, y, samples_.x, samples_.z, 1, GL_RGBA,
                    GL_UNSIGNED_BYTE, texels_.data());
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
}
