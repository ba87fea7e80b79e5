/*
 * Owns a square depth texture with its framebuffer and makes the matrices that fill and read it.
 * The constructor builds program, texture and framebuffer once; begin binds and clears them for a
 * light's matrix, the caller draws, and end unbinds them. Give lookupMatrix the same matrix as
 * begin, or the depths compared belong to another view.
 */
#include "platform/render/SpotShadow.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Shaders.h"

SpotShadow::SpotShadow() : depth_("shadow depth", shaders::kDepthVertex, shaders::kDepthFragment) {
    viewProj_ = depth_.uniform("uViewProj");
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // GLES 3 allows linear filtering of a depth texture only with the compare mode set below; it
    // then blends comparison results, not depths.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    // A zero fbo_ makes ok() false. Check that before begin, where binding 0 would select the
    // window instead.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteFramebuffers(1, &fbo_);
        fbo_ = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

SpotShadow::~SpotShadow() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &texture_);
}

glm::mat4 SpotShadow::viewProjection(glm::vec3 position, glm::vec3 direction, float range,
                                     float cosHalfAngle) {
    // Within about 18 degrees of vertical (for a unit direction) the usual up is nearly parallel
    // to the view, and lookAtLH needs another.
    glm::vec3 up = std::abs(direction.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // A cosine of 0.5 gives 120 degrees. The floor of 0.05 stops near 174, short of the 180 where
    // a perspective breaks down.
    float fov = 2.0f * std::acos(glm::clamp(cosHalfAngle, 0.05f, 1.0f));
    return glm::perspectiveLH_NO(fov, 1.0f, 0.05f, range) *
           glm::lookAtLH(position, position + direction, up);
}

glm::mat4 SpotShadow::lookupMatrix(const glm::mat4& lightViewProjection) {
    glm::mat4 bias = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) *
                     glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    return bias * lightViewProjection;
}

void SpotShadow::begin(const glm::mat4& lightViewProjection) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, kSize, kSize);
    // A clear obeys the scissor and the depth mask, so both are set before it.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Back faces into the map, nudged away, so lit faces do not shadow themselves.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    depth_.use();
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
}

void SpotShadow::end() {
    // The viewport stays at the map's size; whoever draws next must set its own.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
