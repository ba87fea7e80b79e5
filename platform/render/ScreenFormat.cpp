/*
 * Asks the current context about framebuffer 0 and turns the answers into texture formats and blit
 * flags, starting from defaults that change only where every check passes. Some answers are read
 * through the GL error flag, so stale errors are cleared before the steps that rely on it. The
 * framebuffer binding is changed along the way and put back at the end. The flipped projection
 * serves pictures kept upside down.
 */
#include "platform/render/ScreenFormat.h"

#include <SDL2/SDL.h>

#include <cstring>

#ifndef GL_BGRA_EXT
#define GL_BGRA_EXT 0x80E1
#endif

namespace {
// Framebuffer 0 must be bound, since callers name its own buffers (GL_BACK, GL_DEPTH, GL_STENCIL).
// A query that fails leaves v at 0.
GLint attachmentValue(GLenum attachment, GLenum what) {
    GLint v = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, what, &v);
    return v;
}

#ifndef __EMSCRIPTEN__
bool hasExtension(const char* name) {
    const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!all) return false;
    const size_t n = std::strlen(name);
    for (const char* p = std::strstr(all, name); p; p = std::strstr(p + n, name)) {
        // Only a whole name counts: it starts the list or follows a space, and ends at a space or
        // the list's end, so a longer name that merely contains this one is passed over.
        if ((p == all || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    }
    return false;
}

// Whether a colour texture of this format can be drawn into here.
bool colorRenderable(GLenum internal, GLenum format) {
    GLuint texture = 0, fbo = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), 1, 1, 0, format, GL_UNSIGNED_BYTE,
                 nullptr);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    // A format the driver refuses shows up as an error from glTexImage2D, so the error flag must
    // be clear before this function is called.
    const bool ok = glGetError() == GL_NO_ERROR &&
                    glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &texture);
    return ok;
}
#endif
}  // namespace

ScreenFormat ScreenFormat::query() {
    ScreenFormat f;
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Errors left by earlier calls would otherwise be taken for this function's own.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
    const GLint red = attachmentValue(GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE);
    const GLint green = attachmentValue(GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE);
    const GLint blue = attachmentValue(GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE);
    // A multisampled window takes no blit; an 8-bit one takes any 8-bit picture's colour.
    f.colorBlit = samples == 0 && red == 8 && green == 8 && blue == 8;
    // The browser keeps its canvas in its own formats, whatever it reports: there the
    // picture is RGBA and its depth is always laid by a drawn pass.
#ifndef __EMSCRIPTEN__
    const GLint depth = attachmentValue(GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE);
    const GLint depthType = attachmentValue(GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE);
    // A window without a stencil buffer answers this with an error, not kept.
    const GLint stencil = attachmentValue(GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE);
    // This must come before colorRenderable(), which would read a leftover error as a refused
    // format.
    while (glGetError() != GL_NO_ERROR) {
    }
    if (f.colorBlit && hasExtension("GL_EXT_texture_format_BGRA8888") &&
        colorRenderable(GL_BGRA_EXT, GL_BGRA_EXT)) {
        f.colorInternal = f.colorFormat = GL_BGRA_EXT;
    }
    if (hasExtension("GL_EXT_clip_control")) {
        f.clipControl =
            reinterpret_cast<void (*)(GLenum, GLenum)>(SDL_GL_GetProcAddress("glClipControlEXT"));
    }
    // A depth blit needs the same format on both sides, so only 24-bit normalized depth qualifies.
    // Without stencil the default depth format already matches; with 8 stencil bits the picture
    // takes the packed depth and stencil format.
    if (samples == 0 && depthType == GL_UNSIGNED_NORMALIZED && depth == 24 &&
        (stencil == 0 || stencil == 8)) {
        f.depthBlit = true;
        if (stencil == 8) {
            f.depthInternal = GL_DEPTH24_STENCIL8;
            f.depthFormat = GL_DEPTH_STENCIL;
            f.depthType = GL_UNSIGNED_INT_24_8;
            f.depthAttachment = GL_DEPTH_STENCIL_ATTACHMENT;
        }
    }
#endif
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    return f;
}

glm::mat4 ScreenFormat::flipped(const glm::mat4& viewProj) {
    glm::mat4 m = viewProj;
    // Columns come first in glm, so [c][1] walks the row that yields clip y: a point at height
    // 0.25 lands at -0.25. This also reverses the winding of triangles on screen.
    for (int c = 0; c < 4; ++c) m[c][1] = -m[c][1];
    return m;
}
