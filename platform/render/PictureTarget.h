#pragma once
// A texture of RGBA pixels to draw into and read back pixel for pixel (nearest, edge
// clamped), with its frame buffer: the kept pictures of the 2D list and of the sky.
#include <GLES3/gl3.h>

#include <glm/glm.hpp>

class PictureTarget {
public:
    PictureTarget() = default;
    ~PictureTarget();
    PictureTarget(const PictureTarget&) = delete;
    PictureTarget& operator=(const PictureTarget&) = delete;

    // Makes the picture this size (its pixels undefined when new); false when it cannot
    // be drawn into here. The bound frame buffer is left as it was.
    bool resize(glm::ivec2 size);
    glm::ivec2 size() const { return size_; }
    GLuint texture() const { return texture_; }
    GLuint frameBuffer() const { return fbo_; }

private:
    GLuint texture_ = 0, fbo_ = 0;
    glm::ivec2 size_{0};
    bool complete_ = false;
};
