#pragma once
// A colour texture (RGBA8 unless set otherwise) to draw into and read back pixel for pixel
// (nearest, edge clamped), with its frame buffer and, when asked for, a depth texture read the same
// way: the kept pictures of the 2D list and of a camera's still pieces.
#include <GLES3/gl3.h>

#include <glm/glm.hpp>

#include "platform/render/ScreenFormat.h"

class PictureTarget {
public:
    explicit PictureTarget(bool withDepth = false) : withDepth_(withDepth) {}
    ~PictureTarget();
    PictureTarget(const PictureTarget&) = delete;
    PictureTarget& operator=(const PictureTarget&) = delete;

    // The formats of the textures made from now on (RGBA8 and a 24-bit depth until set).
    void setFormat(const ScreenFormat& format);
    // Makes the picture this size (its pixels undefined when new); false when it cannot
    // be drawn into here. The bound frame buffer is left as it was.
    bool resize(glm::ivec2 size);
    // Gives the textures and the frame buffer back; the next resize makes them anew.
    void release();
    glm::ivec2 size() const { return size_; }
    GLuint texture() const { return texture_; }
    GLuint depthTexture() const { return depth_; }  // 0 without depth
    GLuint frameBuffer() const { return fbo_; }

private:
    static GLuint makeTexture(glm::ivec2 size, GLenum internal, GLenum format, GLenum type);

    bool withDepth_;
    ScreenFormat format_;
    GLuint texture_ = 0, depth_ = 0, fbo_ = 0;
    glm::ivec2 size_{0};
    bool complete_ = false;
};
