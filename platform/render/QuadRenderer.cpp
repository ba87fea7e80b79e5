#include "platform/render/QuadRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Renderer.h"
#include "platform/render/Shaders.h"
#include "platform/render/TextureCache.h"

namespace {
// Above this share of changed tiles the layer would be drawn again nearly whole and then
// laid over as well: the quads go straight onto the frame.
constexpr float kMostChanged = 0.5f;
constexpr int kQuadFloats = 10;  // a vertex: position, uv, colour, distance-field scale and band
// The copies of a layer drawn whole are far more than a frame's few changed tiles need.
constexpr size_t kKeptCopyFloats = 16384;

// A vertex array of quads, four vertices each, indexed.
void makeQuadVao(GLuint& vao, GLuint& vbo, GLuint& ibo) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    const GLsizei stride = kQuadFloats * sizeof(float);
    const int sizes[4] = {2, 2, 4, 2};
    size_t offset = 0;
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(sizes[i]);
    }
}

void addQuadIndices(std::vector<std::uint32_t>& indices, size_t quad) {
    auto b = static_cast<std::uint32_t>(quad * 4);
    indices.insert(indices.end(), {b, b + 2, b + 1, b, b + 3, b + 2});
}
}  // namespace

QuadRenderer::QuadRenderer() : quad_("quad", shaders::kQuadVertex, shaders::kQuadFragment) {}

QuadRenderer::~QuadRenderer() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (layerVao_) glDeleteVertexArrays(1, &layerVao_);
    if (layerVbo_) glDeleteBuffers(1, &layerVbo_);
    if (copyVao_) glDeleteVertexArrays(1, &copyVao_);
    if (copyVbo_) glDeleteBuffers(1, &copyVbo_);
    if (copyIbo_) glDeleteBuffers(1, &copyIbo_);
}

void QuadRenderer::upload(const std::vector<Quad2D>& quads) {
    if (!vao_) makeQuadVao(vao_, vbo_, ibo_);
    vertices_.clear();
    vertices_.reserve(quads.size() * 4 * kQuadFloats);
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

// The chosen quads, in order.
void QuadRenderer::drawQuads(const std::vector<size_t>& chosen, GLuint white, RenderStats& stats) {
    if (chosen.empty()) return;
    indices_.clear();
    copies_.clear();
    for (size_t i : chosen) {
        addQuadIndices(indices_, i);
        copies_.push_back({textureOf_[i]});
    }
    glBindVertexArray(vao_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)), indices_.data(),
                 GL_STREAM_DRAW);
    drawBatches(white, stats);
}

// The bound vertex array's indexed quads, one copies_ entry each, in order: consecutive ones
// sharing a texture in one draw, each scissored one in a draw of its own.
void QuadRenderer::drawBatches(GLuint white, RenderStats& stats) {
    size_t start = 0;
    while (start < copies_.size()) {
        const Copy& c = copies_[start];
        const bool scissored = c.scissor.z >= 0;
        size_t end = start + 1;
        while (!scissored && end < copies_.size() && copies_[end].texture == c.texture &&
               copies_[end].scissor.z < 0)
            ++end;
        if (scissored) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(c.scissor.x, c.scissor.y, c.scissor.z, c.scissor.w);
        }
        glBindTexture(GL_TEXTURE_2D, c.texture);
        glUniform1i(quad_.uniform("uTextured"), c.texture != white);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - start) * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(start * 6 * sizeof(std::uint32_t)));
        if (scissored) glDisable(GL_SCISSOR_TEST);
        ++stats.drawCalls;
        ++stats.quadBatches;
        start = end;
    }
}

// A layer with a row of slots for every row the tiles hold: made anew (and forgotten) when
// they outgrow it or fill no more than half of it.
bool QuadRenderer::makeLayer() {
    if (layerFailed_) return false;
    tiles_.placeInSlots();
    const int columns = tiles_.slotColumns();
    const int rows = std::max(1, (tiles_.slotsNeeded() + columns - 1) / columns);
    const glm::ivec2 size{columns * QuadTiles::kTile, 0};
    if (layer_.texture() && layer_.size().x == size.x && rows <= layerRows_ &&
        rows * 2 > layerRows_)
        return true;
    if (!layerProgram_) {
        layerProgram_ =
            std::make_unique<GlProgram>("layer", shaders::kLayerVertex, shaders::kPictureFragment);
        glGenVertexArrays(1, &layerVao_);
        glGenBuffers(1, &layerVbo_);
        glBindVertexArray(layerVao_);
        glBindBuffer(GL_ARRAY_BUFFER, layerVbo_);
        for (GLuint i = 0; i < 2; ++i) {
            glEnableVertexAttribArray(i);
            glVertexAttribPointer(i, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                                  reinterpret_cast<void*>(i * 2 * sizeof(float)));
        }
        glBindVertexArray(0);
    }
    // A row of slack, so a tile or two more does not make it anew, up to the screen's tiles.
    const int most = (tiles_.tileCount() + columns - 1) / columns;
    layerRows_ = std::min(rows + (rows > 1 ? 1 : 0), std::max(most, rows));
    bool complete = layer_.resize({size.x, layerRows_ * QuadTiles::kTile});
    layerFailed_ = !complete || !layerProgram_->ok();
    tiles_.forget();  // a new layer holds nothing yet
    return !layerFailed_;
}

namespace {
// An upright quad's four vertices (as uploaded) cut to a rectangle in place, the texture
// coordinates along; false when nothing is left. Edges inside the rectangle keep their values
// exactly.
bool cutTo(const Quad2D& q, const QuadTiles::Rect& to, float* corners) {
    const ScreenRect& r = q.rect;
    const float left = std::max(r.x, static_cast<float>(to.x));
    const float right = std::min(r.x + r.width, static_cast<float>(to.x + to.width));
    const float top = std::max(r.y, static_cast<float>(to.y));
    const float bottom = std::min(r.y + r.height, static_cast<float>(to.y + to.height));
    if (!(left < right && top < bottom)) return false;
    auto along = [](float at, float from, float size, float a, float b) {
        if (at == from) return a;
        if (at == from + size) return b;
        return a + (b - a) * ((at - from) / size);
    };
    for (int c = 0; c < 4; ++c) {
        float* v = corners + c * kQuadFloats;
        v[0] = (c == 1 || c == 2) ? right : left;
        v[1] = c >= 2 ? bottom : top;
        v[2] = along(v[0], r.x, r.width, q.uv.x, q.uv.z);
        v[3] = along(v[1], r.y, r.height, q.uv.y, q.uv.w);
    }
    return true;
}
}  // namespace

// The changed tiles are cleared and drawn again in their slots, in as few draws as the quads
// straight onto the frame: each quad, in the list's order, is copied once for every run of
// changed tiles it touches, moved onto the run's slots and cut to them (a turned one kept to
// them by a scissor instead).
void QuadRenderer::drawDirty(const std::vector<Quad2D>& quads, glm::ivec2 drawable, GLuint white,
                             RenderStats& stats) {
    const std::vector<QuadTiles::Run> runs = tiles_.dirty();
    const bool wholeLayer = tiles_.allDirty();
    tiles_.markDrawn();
    if (runs.empty()) return;
    const glm::ivec2 layer = layer_.size();
    // Rows from the top in positions, from the bottom in scissors.
    auto slotsOf = [&](const QuadTiles::Run& run) {
        return glm::ivec4(run.at.x, layer.y - run.at.y - run.rect.height, run.rect.width,
                          run.rect.height);
    };
    copyVertices_.clear();
    indices_.clear();
    copies_.clear();
    for (size_t i = 0; i < quads.size(); ++i) {
        const Quad2D& q = quads[i];
        const QuadTiles::Rect bounds = QuadTiles::pixelBounds(q, drawable);
        if (bounds.width <= 0) continue;
        const float* corners = &vertices_[i * 4 * kQuadFloats];
        for (const QuadTiles::Run& run : runs) {
            if (!QuadTiles::overlaps(bounds, run.rect)) continue;
            const size_t first = copyVertices_.size();
            copyVertices_.insert(copyVertices_.end(), corners, corners + 4 * kQuadFloats);
            Copy copy{textureOf_[i]};
            if (q.rotation != 0.0f) {
                copy.scissor = slotsOf(run);
            } else if (!cutTo(q, run.rect, &copyVertices_[first])) {
                copyVertices_.resize(first);
                continue;
            }
            const glm::vec2 shift(run.at - glm::ivec2(run.rect.x, run.rect.y));
            for (size_t v = first; v < copyVertices_.size(); v += kQuadFloats) {
                copyVertices_[v] += shift.x;
                copyVertices_[v + 1] += shift.y;
            }
            addQuadIndices(indices_, copies_.size());
            copies_.push_back(copy);
        }
    }
    if (!copyVao_) makeQuadVao(copyVao_, copyVbo_, copyIbo_);
    glBindVertexArray(copyVao_);
    glBindBuffer(GL_ARRAY_BUFFER, copyVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(copyVertices_.size() * sizeof(float)),
                 copyVertices_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)), indices_.data(),
                 GL_STREAM_DRAW);
    glBindFramebuffer(GL_FRAMEBUFFER, layer_.frameBuffer());
    glViewport(0, 0, layer.x, layer.y);
    glUniform2f(quad_.uniform("uScreen"), static_cast<float>(layer.x), static_cast<float>(layer.y));
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    if (wholeLayer) {
        glClear(GL_COLOR_BUFFER_BIT);
    } else {
        glEnable(GL_SCISSOR_TEST);
        for (const QuadTiles::Run& run : runs) {
            const glm::ivec4 slots = slotsOf(run);
            glScissor(slots.x, slots.y, slots.z, slots.w);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);
    }
    drawBatches(white, stats);
    glViewport(0, 0, drawable.x, drawable.y);
    if (copyVertices_.capacity() > kKeptCopyFloats) {
        std::vector<float>().swap(copyVertices_);
        glBufferData(GL_ARRAY_BUFFER, 0, nullptr, GL_STREAM_DRAW);
    }
}

void QuadRenderer::composite(const std::vector<QuadTiles::Run>& runs, glm::ivec2 drawable,
                             GLint target, RenderStats& stats) {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    if (runs.empty()) return;
    const glm::vec2 layer(layer_.size());
    vertices_.clear();
    for (const QuadTiles::Run& run : runs) {
        const QuadTiles::Rect& r = run.rect;
        auto x0 = static_cast<float>(r.x), y0 = static_cast<float>(r.y);
        auto x1 = static_cast<float>(r.x + r.width), y1 = static_cast<float>(r.y + r.height);
        // The layer's rows from the bottom, as a texture's.
        float u0 = static_cast<float>(run.at.x) / layer.x;
        float u1 = static_cast<float>(run.at.x + r.width) / layer.x;
        float v0 = 1.0f - static_cast<float>(run.at.y) / layer.y;
        float v1 = 1.0f - static_cast<float>(run.at.y + r.height) / layer.y;
        vertices_.insert(vertices_.end(), {x0, y0, u0, v0, x1, y1, u1, v1, x1, y0, u1, v0,
                                           x0, y0, u0, v0, x0, y1, u0, v1, x1, y1, u1, v1});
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
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / 4));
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
    bool layered = tiles_.changedShare() <= kMostChanged && makeLayer();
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
        drawDirty(quads, drawable, textures.white(), stats);
        composite(tiles_.trimmed(tiles_.covered()), drawable, target, stats);
    }
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}
