#pragma once
// The renderer's passes for what is not a lit surface: the sky, behind everything a camera
// drew; glowing billboards (Particles, Beam) in one instanced additive draw per camera after
// the surfaces; and the full-screen overlay (ScreenEffects) before the interface. Requires a
// current GL context.
#include <GLES3/gl3.h>

#include <glm/glm.hpp>
#include <vector>

#include "platform/render/GlProgram.h"
#include "platform/render/SkyPicture.h"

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

    // The sky's kept picture is laid over with the shared copy program.
    explicit EffectRenderer(PictureCopy& pictureCopy);
    ~EffectRenderer();
    EffectRenderer(const EffectRenderer&) = delete;
    EffectRenderer& operator=(const EffectRenderer&) = delete;

    bool ok() const { return sky_.ok() && glow_.ok() && overlay_.ok(); }

    // Into the current viewport, where no surface was drawn (depth still at the far plane);
    // from the kept picture while the view holds still (SkyPicture.h): then true.
    // exposure: the scene's when it is graded, else 0 (the colours show as set). Drawn with
    // the scissor test off, as it is left.
    bool drawSky(const glm::mat4& viewProj, glm::vec3 eye, const SkySettings& sky,
                 float gradedExposure);
    // The same, always worked out afresh (into a camera's still picture, StillPicture.h),
    // without the kept sky picture.
    void drawSkyAfresh(const glm::mat4& viewProj, glm::vec3 eye, const SkySettings& sky,
                       float gradedExposure);
    // Gives the kept sky picture's memory back (while another picture holds the sky).
    void releaseSkyPicture() { skyPicture_.release(); }
    // fog: where fog starts and one over its depth (0, 0: none).
    void drawBillboards(const std::vector<Billboard>& billboards, const glm::mat4& viewProj,
                        glm::vec3 eye, glm::vec3 right, glm::vec3 up, glm::vec2 fog);
    // Over the whole drawable; nothing when both effects are off.
    bool drawOverlay(const ScreenEffects& effects, glm::ivec2 drawable);

private:
    void useSky(const glm::mat4& viewProj, glm::vec3 eye, const SkySettings& sky,
                float gradedExposure);

    GlProgram sky_, glow_, overlay_;
    SkyPicture skyPicture_;
    GLuint emptyVao_ = 0, glowVao_ = 0, cornerVbo_ = 0, instanceVbo_ = 0;
    size_t capacity_ = 0;
};
