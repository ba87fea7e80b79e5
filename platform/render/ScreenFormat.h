#pragma once
// The window's own pixel formats, found once per context, so a kept picture of the same
// formats is laid into the window by glBlitFramebuffer (where the driver can, a plain copy
// of memory) instead of a drawn pass. A picture is kept upside down (flipped), as drivers
// store the window's rows, so the blit that turns it the right way up moves whole rows.
// The defaults suit every driver: RGBA8, a 24-bit depth, no blit.
#include <GLES3/gl3.h>

#include <glm/glm.hpp>

struct ScreenFormat {
    // The picture's colour texture (GL_BGRA_EXT where the driver keeps the window so).
    GLenum colorInternal = GL_RGBA8, colorFormat = GL_RGBA;
    // Its depth texture and where it is attached.
    GLenum depthInternal = GL_DEPTH_COMPONENT24, depthFormat = GL_DEPTH_COMPONENT;
    GLenum depthType = GL_UNSIGNED_INT, depthAttachment = GL_DEPTH_ATTACHMENT;
    bool colorBlit = false;  // a picture's colour may be blitted into the window
    bool depthBlit = false;  // and its depth (the window's depth and stencil bits match)
    // glClipControlEXT where the driver has it: with the clip origin at the top, a picture
    // is drawn upside down just as the driver draws into the window (the same rows, the
    // same rule for pixels on an edge), where a turned projection may differ at edges.
    void (*clipControl)(GLenum origin, GLenum depth) = nullptr;

    // The formats of framebuffer 0 of the current context (the bound frame buffer is left
    // as it was).
    static ScreenFormat query();

    // A picture row for row upside down: the projection that draws it so, and a window rect's
    // place in it (x, y from the bottom, width, height) for a picture `height` pixels high.
    static glm::mat4 flipped(const glm::mat4& viewProj);
    static glm::ivec4 flipped(glm::ivec4 rect, int height) {
        return {rect.x, height - rect.y - rect.w, rect.z, rect.w};
    }
};
