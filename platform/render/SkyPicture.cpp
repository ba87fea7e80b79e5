#include "platform/render/SkyPicture.h"

#include <algorithm>

#include "platform/render/Shaders.h"

SkyPicture::~SkyPicture() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

SkyPicture::View SkyPicture::View::of(const glm::mat4& viewProj, glm::vec3 eye) {
    View v;
    glm::mat4 inverse = glm::inverse(viewProj);
    const glm::vec2 corners[3] = {{-1.0f, -1.0f}, {3.0f, -1.0f}, {-1.0f, 3.0f}};
    for (int i = 0; i < 3; ++i) {
        glm::vec4 far = inverse * glm::vec4(corners[i], 1.0f, 1.0f);
        v.rays[i] = glm::normalize(glm::vec3(far) - eye * far.w);
    }
    return v;
}

bool SkyPicture::View::sameSky(const View& o) const {
    for (int i = 0; i < 3; ++i) {
        glm::vec3 d = glm::abs(rays[i] - o.rays[i]);
        if (!(std::max({d.x, d.y, d.z}) <= kRayTolerance)) return false;
    }
    return zenith == o.zenith && horizon == o.horizon && stars == o.stars &&
           exposure == o.exposure && viewport == o.viewport;
}

SkyPicture::Step SkyPicture::next(const View& view) {
    bool still = seen_ && view.sameSky(last_);
    last_ = view;
    seen_ = true;
    if (holds_ && view.sameSky(drawn_)) return Step::Picture;
    holds_ = false;
    if (!still || failed_ || !make({view.viewport.z, view.viewport.w})) return Step::Direct;
    holds_ = true;
    drawn_ = view;
    return Step::Fill;
}

bool SkyPicture::make(glm::ivec2 size) {
    if (!copy_) {
        copy_ = std::make_unique<GlProgram>("sky picture", shaders::kPictureVertex,
                                            shaders::kPictureFragment);
        glGenVertexArrays(1, &vao_);
    }
    if (size.x <= 0 || size.y <= 0) return false;
    failed_ = !copy_->ok() || !picture_.resize(size);  // stays so: drawn as before
    return !failed_;
}

void SkyPicture::beginFill() {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target_);
    glBindFramebuffer(GL_FRAMEBUFFER, picture_.frameBuffer());
    glViewport(0, 0, picture_.size().x, picture_.size().y);
}

void SkyPicture::endFill() {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target_));
    const glm::ivec4& v = drawn_.viewport;
    glViewport(v.x, v.y, v.z, v.w);
}

void SkyPicture::draw() {
    copy_->use();
    glUniform4f(copy_->uniform("uRect"), 0.0f, 0.0f, 1.0f, 1.0f);  // the viewport's size
    glUniform1i(copy_->uniform("uPicture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture_.texture());
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindTexture(GL_TEXTURE_2D, 0);
}
