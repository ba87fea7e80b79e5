#pragma once
// The shadow map of one spot light (the flashlight): the depth of what the light sees,
// drawn each frame before the cameras and read by the mesh program's SHADOW variant with
// filtered depth comparisons (soft by a texel). Requires a current GL context.
#include <GLES3/gl3.h>

#include <glm/glm.hpp>

#include "platform/render/GlProgram.h"

class SpotShadow {
public:
    static constexpr int kSize = 512;

    SpotShadow();
    ~SpotShadow();
    SpotShadow(const SpotShadow&) = delete;
    SpotShadow& operator=(const SpotShadow&) = delete;

    bool ok() const { return fbo_ != 0 && depth_.ok(); }
    // The light's view and projection: its cone from its position along direction, out to
    // its range.
    static glm::mat4 viewProjection(glm::vec3 position, glm::vec3 direction, float range,
                                    float cosHalfAngle);
    // Texture coordinates and depth in the map of a world point: the light's view and
    // projection mapped from -1..1 to 0..1.
    static glm::mat4 lookupMatrix(const glm::mat4& lightViewProjection);

    // Binds the map for drawing depth with the depth program (uniform uViewProj set to the
    // light's view and projection); end() binds the screen again.
    void begin(const glm::mat4& lightViewProjection);
    void end();
    GLuint texture() const { return texture_; }

private:
    GlProgram depth_;
    GLint viewProj_ = -1;
    GLuint fbo_ = 0, texture_ = 0;
};
