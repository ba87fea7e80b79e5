/*
 * Draws the sky, the glowing billboards and the full-screen overlay with one shader program each.
 * The constructor builds the GL objects once; the billboard vertex array combines six fixed
 * corners with a per-instance buffer that is refilled on each draw. Each pass sets the depth,
 * blend and cull state it needs. The sky and billboard passes turn depth writes and culling back
 * on afterwards, while the overlay leaves depth testing and culling off, so a later pass must set
 * its own.
 */
#include "platform/render/EffectRenderer.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/RenderSettings.h"
#include "platform/render/ScreenEffects.h"
#include "platform/render/Shaders.h"

EffectRenderer::EffectRenderer()
    : sky_("sky", shaders::kSkyVertex, shaders::kSkyFragment),
      glow_("glow", shaders::kGlowVertex, shaders::kGlowFragment),
      overlay_("overlay", shaders::kFullScreenVertex, shaders::kOverlayFragment) {
    // The defaults stand if the query writes nothing, and the largest size is kept at 1 or more.
    GLfloat pointSizes[2] = {1.0f, 1.0f};
    glGetFloatv(GL_ALIASED_POINT_SIZE_RANGE, pointSizes);
    largestPoint_ = std::max(pointSizes[1], 1.0f);
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &glowVao_);
    glGenBuffers(1, &cornerVbo_);
    glGenBuffers(1, &instanceVbo_);
    // Two triangles covering -1 to 1 on both axes, shared by all the billboards.
    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glBindVertexArray(glowVao_);
    glBindBuffer(GL_ARRAY_BUFFER, cornerVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // A vertex attribute remembers the buffer bound when its pointer is set, so the instance
    // buffer must be bound before attributes 1 to 3 are described.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const GLsizei stride = sizeof(Billboard);
    glEnableVertexAttribArray(1);
    // Four floats from offset 0 take centre and kind together as one vector. Those two fields must
    // stay first and adjacent in Billboard.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Billboard, size)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Billboard, color)));
    // These attributes advance once per instance; attribute 0 keeps advancing per vertex to walk
    // the corners.
    for (GLuint i = 1; i <= 3; ++i) glVertexAttribDivisor(i, 1);
    glBindVertexArray(0);
}

EffectRenderer::~EffectRenderer() {
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &glowVao_);
    glDeleteBuffers(1, &cornerVbo_);
    glDeleteBuffers(1, &instanceVbo_);
}

void EffectRenderer::drawSky(const glm::mat4& viewProj, const SkySettings& sky,
                             float gradedExposure, float focalPixels, glm::ivec2 viewport) {
    sky_.use();
    glUniformMatrix4fv(sky_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(sky_.uniform("uZenith"), 1, glm::value_ptr(sky.zenith));
    glUniform3fv(sky_.uniform("uHorizon"), 1, glm::value_ptr(sky.horizon));
    glUniform1f(sky_.uniform("uGraded"), gradedExposure > 0.0f ? 1.0f : 0.0f);
    glUniform1f(sky_.uniform("uExposure"), gradedExposure);
    // Multiplying the star width by the pixels per unit at unit depth gives its size on screen.
    // The largest point size the driver offers goes along as the second value.
    glUniform2f(sky_.uniform("uStar"), SkyDome::kStarWidth * std::max(focalPixels, 0.0f),
                largestPoint_);
    glUniform2f(sky_.uniform("uViewport"), static_cast<float>(std::max(viewport.x, 1)),
                static_cast<float>(std::max(viewport.y, 1)));
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    // Sky at the far plane has the same depth as a cleared pixel, so the test must accept equal
    // values. With GL_LESS such a sky would vanish.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    dome_.draw(sky.stars);
    // Must be turned back on: glClear also obeys the depth mask, so the next depth clear would
    // otherwise do nothing.
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

void EffectRenderer::drawBillboards(const std::vector<Billboard>& billboards,
                                    const glm::mat4& viewProj, glm::vec3 eye, glm::vec3 right,
                                    glm::vec3 up, glm::vec2 fog) {
    if (billboards.empty()) return;
    glBindVertexArray(glowVao_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    auto bytes = static_cast<GLsizeiptr>(billboards.size() * sizeof(Billboard));
    // capacity_ counts billboards and only grows. After a draw of 100, one of 60 reuses the
    // storage and one of 150 allocates anew. Old entries past the current count are not drawn,
    // because the instance count limits the draw.
    if (billboards.size() > capacity_) {
        glBufferData(GL_ARRAY_BUFFER, bytes, billboards.data(), GL_STREAM_DRAW);
        capacity_ = billboards.size();
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, billboards.data());
    }
    glow_.use();
    glUniformMatrix4fv(glow_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(glow_.uniform("uEye"), 1, glm::value_ptr(eye));
    glUniform3fv(glow_.uniform("uRight"), 1, glm::value_ptr(right));
    glUniform3fv(glow_.uniform("uUp"), 1, glm::value_ptr(up));
    glUniform2fv(glow_.uniform("uFog"), 1, glm::value_ptr(fog));
    // Added to the picture, behind surfaces hidden, writing no depth.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Plain addition gives the same sum in any order, so the billboards need no sorting by
    // distance. Alpha does not weight the colour here.
    glBlendFunc(GL_ONE, GL_ONE);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(billboards.size()));
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

// Returns true if it drew. When both amounts are zero or less it returns before touching any GL
// state; otherwise the viewport stays set to the whole drawable.
bool EffectRenderer::drawOverlay(const ScreenEffects& effects, glm::ivec2 drawable) {
    if (effects.vignette <= 0.0f && effects.flashAmount <= 0.0f) return false;
    glViewport(0, 0, drawable.x, drawable.y);
    overlay_.use();
    glUniform4f(overlay_.uniform("uVignette"), effects.vignetteColor.r, effects.vignetteColor.g,
                effects.vignetteColor.b, effects.vignette);
    glUniform4f(overlay_.uniform("uFlash"), effects.flashColor.r, effects.flashColor.g,
                effects.flashColor.b, effects.flashAmount);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The three vertices are drawn with no attributes enabled, so this vertex array must stay
    // empty.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return true;
}
