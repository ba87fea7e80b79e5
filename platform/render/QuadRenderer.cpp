#include "platform/render/QuadRenderer.h"

#include <cmath>

#include "platform/render/Renderer.h"
#include "platform/render/Shaders.h"
#include "platform/render/TextureCache.h"

namespace {
// Above this share of changed tiles the layer would be drawn again nearly whole and then
// laid over as well: the quads go straight onto the frame.
constexpr float kMostChanged = 0.5f;
}  // namespace

QuadRenderer::QuadRenderer() : quad_("quad", shaders::kQuadVertex, shaders::kQuadFragment) {}

QuadRenderer::~QuadRenderer() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (layerVao_) glDeleteVertexArrays(1, &layerVao_);
    if (layerVbo_) glDeleteBuffers(1, &layerVbo_);
}

void QuadRenderer::upload(const std::vector<Quad2D>& quads) {
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        // Four vertices a quad: position, uv, colour, distance-field scale and band.
        const GLsizei stride = 10 * sizeof(float);
        const int sizes[4] = {2, 2, 4, 2};
        size_t offset = 0;
        for (GLuint i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(i);
            glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offset * sizeof(float)));
            offset += static_cast<size_t>(sizes[i]);
        }
    }
    vertices_.clear();
    vertices_.reserve(quads.size() * 40);
    for (const Quad2D& q : quads) {
        const ScreenRect& r = q.rect;
        float xs[4] = {r.x, r.x + r.width, r.x + r.width, r.x};
        float ys[4] = {r.y, r.y, r.y + r.height, r.y + r.height};
        if (q.rotation != 0.0f) {
            float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f;
            float c = std::cos(q.rotation), s = std::sin(q.rotation);
            for (int i = 0; i < 4; ++i) {
                float dx = xs[i] - cx, dy = ys[i] - cy;
                xs[i] = cx + dx * c - dy * s;
                ys[i] = cy + dx * s + dy * c;
            }
        }
        const float us[4] = {q.uv.x, q.uv.z, q.uv.z, q.uv.x};
        const float vs[4] = {q.uv.y, q.uv.y, q.uv.w, q.uv.w};
        for (int i = 0; i < 4; ++i) {
            vertices_.insert(vertices_.end(), {xs[i], ys[i], us[i], vs[i], q.color.r, q.color.g,
                                               q.color.b, q.color.a, q.sdf, q.sdfBand});
        }
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                 vertices_.data(), GL_STREAM_DRAW);
}

// The chosen quads, in order; consecutive ones sharing a texture in one draw.
void QuadRenderer::drawQuads(const std::vector<size_t>& chosen, GLuint white, RenderStats& stats) {
    if (chosen.empty()) return;
    indices_.clear();
    for (size_t i : chosen) {
        auto b = static_cast<std::uint32_t>(i * 4);
        indices_.insert(indices_.end(), {b, b + 2, b + 1, b, b + 3, b + 2});
    }
    glBindVertexArray(vao_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)), indices_.data(),
                 GL_STREAM_DRAW);
    size_t start = 0;
    while (start < chosen.size()) {
        GLuint texture = textureOf_[chosen[start]];
        size_t end = start + 1;
        while (end < chosen.size() && textureOf_[chosen[end]] == texture) ++end;
        glBindTexture(GL_TEXTURE_2D, texture);
        glUniform1i(quad_.uniform("uTextured"), texture != white);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - start) * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(start * 6 * sizeof(std::uint32_t)));
        ++stats.drawCalls;
        ++stats.quadBatches;
        start = end;
    }
}

bool QuadRenderer::makeLayer(glm::ivec2 drawable) {
    if (layerFailed_) return false;
    if (layer_.texture() && layer_.size() == drawable) return true;
    if (!layerProgram_) {
        layerProgram_ =
            std::make_unique<GlProgram>("layer", shaders::kLayerVertex, shaders::kPictureFragment);
        glGenVertexArrays(1, &layerVao_);
        glGenBuffers(1, &layerVbo_);
        glBindVertexArray(layerVao_);
        glBindBuffer(GL_ARRAY_BUFFER, layerVbo_);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
        glBindVertexArray(0);
    }
    bool complete = layer_.resize(drawable);
    layerFailed_ = !complete || !layerProgram_->ok();
    tiles_.forget();  // a new layer holds nothing yet
    return !layerFailed_;
}

void QuadRenderer::composite(const std::vector<QuadTiles::Rect>& rects, glm::ivec2 drawable,
                             GLint target, RenderStats& stats) {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    if (rects.empty()) return;
    vertices_.clear();
    for (const QuadTiles::Rect& r : rects) {
        auto x0 = static_cast<float>(r.x), y0 = static_cast<float>(r.y);
        auto x1 = static_cast<float>(r.x + r.width), y1 = static_cast<float>(r.y + r.height);
        vertices_.insert(vertices_.end(), {x0, y0, x1, y1, x1, y0, x0, y0, x0, y1, x1, y1});
    }
    glBindVertexArray(layerVao_);
    glBindBuffer(GL_ARRAY_BUFFER, layerVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                 vertices_.data(), GL_STREAM_DRAW);
    layerProgram_->use();
    glUniform2f(layerProgram_->uniform("uScreen"), static_cast<float>(drawable.x),
                static_cast<float>(drawable.y));
    glUniform1i(layerProgram_->uniform("uPicture"), 0);
    glBindTexture(GL_TEXTURE_2D, layer_.texture());
    // The layer's colour is already weighted by its coverage.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / 2));
    glBindTexture(GL_TEXTURE_2D, 0);
    ++stats.drawCalls;
}

void QuadRenderer::draw(const std::vector<Quad2D>& quads, glm::ivec2 drawable,
                        TextureCache& textures, RenderStats& stats) {
    stats.quads = static_cast<int>(quads.size());
    if (quads.empty() || !quad_.ok() || drawable.x <= 0 || drawable.y <= 0) return;
    // Textures first: one sent again (a changed picture) may change any tile that shows it.
    const int uploadsBefore = textures.uploads();
    textureOf_.resize(quads.size());
    for (size_t i = 0; i < quads.size(); ++i) {
        bool same = i > 0 && quads[i].texture == quads[i - 1].texture;
        textureOf_[i] = same ? textureOf_[i - 1] : textures.get(quads[i].texture, false);
    }
    tiles_.gather(quads, drawable);
    if (textures.uploads() != uploadsBefore) tiles_.forget();
    upload(quads);

    glViewport(0, 0, drawable.x, drawable.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    bool layered = tiles_.changedShare() <= kMostChanged && makeLayer(drawable);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    quad_.use();
    glUniform2f(quad_.uniform("uScreen"), static_cast<float>(drawable.x),
                static_cast<float>(drawable.y));
    glUniform1i(quad_.uniform("uTexture"), 0);
    if (!layered) {
        tiles_.forget();
        chosen_.resize(quads.size());
        for (size_t i = 0; i < quads.size(); ++i) chosen_[i] = i;
        drawQuads(chosen_, textures.white(), stats);
    } else {
        GLint target = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
        glBindFramebuffer(GL_FRAMEBUFFER, layer_.frameBuffer());
        glEnable(GL_SCISSOR_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        for (const QuadTiles::Rect& r : tiles_.dirty()) {
            // Scissor rows count from the bottom.
            glScissor(r.x, drawable.y - r.y - r.height, r.width, r.height);
            glClear(GL_COLOR_BUFFER_BIT);
            chosen_.clear();
            for (size_t i = 0; i < quads.size(); ++i) {
                if (QuadTiles::overlaps(QuadTiles::pixelBounds(quads[i], drawable), r))
                    chosen_.push_back(i);
            }
            drawQuads(chosen_, textures.white(), stats);
        }
        glDisable(GL_SCISSOR_TEST);
        tiles_.markDrawn();
        composite(tiles_.trimmed(tiles_.covered()), drawable, target, stats);
    }
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}
