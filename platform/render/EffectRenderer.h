#pragma once
// The renderer's passes for what is not a lit surface: the sky (SkyDome.h), behind everything
// a camera drew; glowing billboards (Particles, Beam) in one instanced additive draw per camera
// after the surfaces; and the full-screen overlay (ScreenEffects) before the interface.
// Requires a current GL context.
#include <GLES3/gl3.h>

#include <glm/glm.hpp>
#include <vector>

#include "platform/render/GlProgram.h"
#include "platform/render/SkyDome.h"

class ScreenEffects;
struct SkySettings;

class EffectRenderer {
public:
    // One glowing quad: a soft disc facing the camera, or a beam standing up from its
    // centre (turned about its axis toward the camera).
    struct Billboard {
        glm::vec3 centre{0.0f};
        float kind = 0.0f;      // 0 disc, 1 beam
        glm::vec2 size{0.1f};   // disc: radius, radius; beam: half width, height
        glm::vec4 color{1.0f};  // rgb added at the brightest point; a: how much fog dims it
    };
    static constexpr float kDisc = 0.0f, kBeam = 1.0f;

    EffectRenderer();
    ~EffectRenderer();
    EffectRenderer(const EffectRenderer&) = delete;
    EffectRenderer& operator=(const EffectRenderer&) = delete;

    bool ok() const { return sky_.ok() && glow_.ok() && overlay_.ok(); }

    // Into the current viewport, where no surface was drawn (depth still at the far plane).
    // exposure: the scene's when it is graded, else 0 (the colours show as set).
    // focalPixels: the camera's projection scale, pixels on screen for a unit at unit depth;
    // viewport: the viewport's size in pixels.
    void drawSky(const glm::mat4& viewProj, const SkySettings& sky, float gradedExposure,
                 float focalPixels, glm::ivec2 viewport);
    // fog: where fog starts and one over its depth (0, 0: none).
    void drawBillboards(const std::vector<Billboard>& billboards, const glm::mat4& viewProj,
                        glm::vec3 eye, glm::vec3 right, glm::vec3 up, glm::vec2 fog);
    // Over the whole drawable; nothing when both effects are off.
    bool drawOverlay(const ScreenEffects& effects, glm::ivec2 drawable);

private:
    GlProgram sky_, glow_, overlay_;
    SkyDome dome_;
    float largestPoint_ = 1.0f;
    GLuint emptyVao_ = 0, glowVao_ = 0, cornerVbo_ = 0, instanceVbo_ = 0;
    size_t capacity_ = 0;
};
