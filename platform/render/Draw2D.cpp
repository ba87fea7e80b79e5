/*
 * Collects the frame's quads in one process-wide list that the static methods share with the GUI
 * colour and the screen size. Quads go to the end, or just before the pinned tail once pinTop()
 * has set one. clear() resets the list, the pin and the colour but keeps the screen size.
 */
#include "platform/render/Draw2D.h"

#include <algorithm>
#include <cstddef>

namespace {
struct State {
    std::vector<Quad2D> quads;
    size_t pinned = 0;  // the last quads, kept on top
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
    add({rect, color, texture, uv});
}

void Draw2D::add(const Quad2D& quad) {
    State& s = state();
    if (s.pinned == 0) {
        s.quads.push_back(quad);
    } else {
        // With A, B, C and one quad pinned, adding D gives A, B, D, C.
        s.quads.insert(s.quads.end() - static_cast<std::ptrdiff_t>(s.pinned), quad);
    }
}

void Draw2D::pinTop(size_t count) {
    // Capped at the list's length, so that the insert position in add() cannot fall before the
    // beginning.
    state().pinned = std::min(count, state().quads.size());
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
    state().pinned = 0;
    state().guiColor = glm::vec4(1.0f);
}

glm::vec2 Draw2D::screenSize() {
    return state().screen;
}
void Draw2D::setScreenSize(glm::vec2 size) {
    state().screen = size;
}
