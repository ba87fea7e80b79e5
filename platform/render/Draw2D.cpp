#include "platform/render/Draw2D.h"

namespace {
struct State {
    std::vector<Quad2D> quads;
    glm::vec4 guiColor{1.0f};
    glm::vec2 screen{1280.0f, 720.0f};
};
State& state() {
    static State s;
    return s;
}
}  // namespace

void Draw2D::quad(const ScreenRect& rect, const glm::vec4& color, const Image* texture,
                  const glm::vec4& uv) {
    state().quads.push_back({rect, color, texture, uv});
}

void Draw2D::setGuiColor(const glm::vec4& color) {
    state().guiColor = color;
}
const glm::vec4& Draw2D::guiColor() {
    return state().guiColor;
}

void Draw2D::guiQuad(const ScreenRect& rect, const Image* texture, const glm::vec4& uv) {
    quad(rect, state().guiColor, texture, uv);
}

const std::vector<Quad2D>& Draw2D::quads() {
    return state().quads;
}

void Draw2D::clear() {
    state().quads.clear();
    state().guiColor = glm::vec4(1.0f);
}

glm::vec2 Draw2D::screenSize() {
    return state().screen;
}
void Draw2D::setScreenSize(glm::vec2 size) {
    state().screen = size;
}
