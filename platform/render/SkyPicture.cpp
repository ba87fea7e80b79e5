#include "platform/render/SkyPicture.h"

#include <algorithm>
#include <cmath>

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
    // The ray's height is affine over the viewport (the vertex shader's far.y - eye.y far.w).
    auto height = [&](const glm::vec4& column) { return column.y - eye.y * column.w; };
    v.up = {height(inverse[0]), height(inverse[1]), height(inverse[2] + inverse[3])};
    return v;
}

glm::ivec2 SkyPicture::View::skyRows() const {
    const int h = viewport.w;
    // Row j's centre is at y = (2 j + 1) / h - 1; its highest ray, at the side where up.x
    // raises it, lies above the horizon when |up.x| + up.z + up.y y > 0. A little below 0
    // still counts, so a ray the shader finds a hair higher than this never misses.
    const float reach = std::abs(up.x) + up.z;
    const float margin = 1e-4f * (std::abs(up.x) + std::abs(up.y) + std::abs(up.z));
    if (h <= 0) return {0, 0};
    if (std::abs(up.y) <= margin) return reach > -margin ? glm::ivec2(0, h) : glm::ivec2(0, 0);
    // The row where the highest ray meets the horizon.
    const float y = (-margin - reach) / up.y;
    const float row = ((y + 1.0f) * static_cast<float>(h) - 1.0f) * 0.5f;
    if (!std::isfinite(row)) return {0, h};
    constexpr int kSpare = 2;
    int lo = 0, hi = h;
    if (up.y > 0.0f) {
        // Above that row (a view the right way up).
        lo = std::clamp(static_cast<int>(std::floor(std::max(row, -1.0f))) - kSpare, 0, h);
        lo = std::max(0, h - (h - lo + kRowStep - 1) / kRowStep * kRowStep);
    } else {
        hi = std::clamp(
            static_cast<int>(std::ceil(std::min(row, static_cast<float>(h)))) + 1 + kSpare, 0, h);
        hi = std::min(h, (hi + kRowStep - 1) / kRowStep * kRowStep);
    }
    return lo < hi ? glm::ivec2(lo, hi) : glm::ivec2(0, 0);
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
    if (!still || failed_) return Step::Direct;
    glm::ivec2 rows = view.skyRows();
    if (rows.y <= rows.x) {
        picture_.release();  // nothing above the horizon: all of it is cheap
        return Step::Direct;
    }
    // Kept rows from the viewport's bottom are drawn straight into the picture, whose frame
    // buffer ends where they do; others need the whole viewport's for the fill.
    if (!make({view.viewport.z, rows.y - rows.x}) ||
        (rows.x > 0 && !whole_.resize({view.viewport.z, view.viewport.w}))) {
        whole_.release();
        return Step::Direct;
    }
    holds_ = true;
    drawn_ = view;
    rows_ = rows;
    return Step::Fill;
}

bool SkyPicture::make(glm::ivec2 size) {
    if (!vao_) glGenVertexArrays(1, &vao_);
    if (size.x <= 0 || size.y <= 0) return false;
    failed_ = !copy_.program().ok() || !picture_.resize(size);  // stays so: drawn as before
    return !failed_;
}

void SkyPicture::release() {
    picture_.release();
    whole_.release();
    holds_ = false;
}

void SkyPicture::beginFill() {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target_);
    // Drawn at the viewport's own size and place, so each pixel comes out as the same
    // sky drawn in the frame would; only the kept rows are then copied.
    glBindFramebuffer(GL_FRAMEBUFFER, rows_.x > 0 ? whole_.frameBuffer() : picture_.frameBuffer());
    glViewport(0, 0, drawn_.viewport.z, drawn_.viewport.w);
}

void SkyPicture::endFill() {
    if (rows_.x > 0) {
        glBindTexture(GL_TEXTURE_2D, picture_.texture());
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, rows_.x, picture_.size().x,
                            picture_.size().y);
        glBindTexture(GL_TEXTURE_2D, 0);
        whole_.release();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target_));
    const glm::ivec4& v = drawn_.viewport;
    glViewport(v.x, v.y, v.z, v.w);
}

void SkyPicture::draw() {
    const glm::ivec4& v = drawn_.viewport;
    glViewport(v.x, v.y + rows_.x, v.z, rows_.y - rows_.x);
    GlProgram& copy = copy_.program();
    copy.use();
    glUniform4f(copy.uniform("uRect"), 0.0f, 0.0f, 1.0f, 1.0f);  // the viewport's size
    glUniform1i(copy.uniform("uPicture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture_.texture());
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindTexture(GL_TEXTURE_2D, 0);
    glViewport(v.x, v.y, v.z, v.w);
}

bool SkyPicture::restOfViewport(glm::ivec4& rect) const {
    const glm::ivec4& v = drawn_.viewport;
    if (rows_.x > 0) {
        rect = {v.x, v.y, v.z, rows_.x};
    } else if (rows_.y < v.w) {
        rect = {v.x, v.y + rows_.y, v.z, v.w - rows_.y};
    } else {
        return false;
    }
    return true;
}
