/*
 * Handles a frame buffer and its textures as one set: resize() builds them together and release()
 * deletes them together, zeroing the names. A change of size or format goes through release(), so
 * nothing of the old set lingers beside the new.
 */
#include "platform/render/PictureTarget.h"

PictureTarget::~PictureTarget() {
    release();
}

void PictureTarget::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (texture_) glDeleteTextures(1, &texture_);
    if (depth_) glDeleteTextures(1, &depth_);
    fbo_ = texture_ = depth_ = 0;
    size_ = glm::ivec2(0);
    complete_ = false;
}

void PictureTarget::setFormat(const ScreenFormat& format) {
    if (format.colorInternal == format_.colorInternal &&
        format.depthInternal == format_.depthInternal)
        return;
    // Zeroes fbo_, which makes the next resize() build again even at an unchanged size.
    release();
    format_ = format;
}

GLuint PictureTarget::makeTexture(glm::ivec2 size, GLenum internal, GLenum format, GLenum type) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), size.x, size.y, 0, format, type,
                 nullptr);
    // Only level 0 exists, and GL's default minifying filter wants mipmaps, so the texture would
    // be incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return t;
}

bool PictureTarget::resize(glm::ivec2 size) {
    // A failed build is remembered too: asking again at that size returns the stored false without
    // another try.
    if (fbo_ && size == size_) return complete_;
    if (size.x <= 0 || size.y <= 0) return false;
    release();
    texture_ = makeTexture(size, format_.colorInternal, format_.colorFormat, GL_UNSIGNED_BYTE);
    if (withDepth_)
        depth_ = makeTexture(size, format_.depthInternal, format_.depthFormat, format_.depthType);
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    if (depth_)
        glFramebufferTexture2D(GL_FRAMEBUFFER, format_.depthAttachment, GL_TEXTURE_2D, depth_, 0);
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    size_ = size;
    return complete_;
}
