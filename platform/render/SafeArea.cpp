/*
 * Keeps one process-wide margin and an optional platform source, and merges them afresh on each
 * query into the insets that cut the screen down to a usable rectangle.
 */
#include "platform/render/SafeArea.h"

#include <algorithm>

namespace {
struct State {
    SafeArea::Source source;
    Insets margin;
};
State& state() {
    // Built on first use, so a call made during another file's static initialisation still finds
    // it constructed.
    static State s;
    return s;
}
}  // namespace

void SafeArea::setSource(Source source) {
    state().source = std::move(source);
}

void SafeArea::setMargin(const Insets& margin) {
    state().margin = margin;
}

const Insets& SafeArea::margin() {
    return state().margin;
}

Insets SafeArea::insets() {
    Insets out = state().margin;
    if (state().source) {
        if (std::optional<Insets> platform = state().source()) {
            // Each side takes the larger value, not the sum: margin 20 with platform 44 gives 44.
            out.left = std::max(out.left, platform->left);
            out.top = std::max(out.top, platform->top);
            out.right = std::max(out.right, platform->right);
            out.bottom = std::max(out.bottom, platform->bottom);
        }
    }
    return out;
}

ScreenRect SafeArea::rectFor(glm::vec2 screen, const Insets& in) {
    float left = std::clamp(in.left, 0.0f, screen.x - 1.0f);
    float top = std::clamp(in.top, 0.0f, screen.y - 1.0f);
    // Oversized insets still leave one unit: on a screen 100 wide, left 60 and right 70 give -30,
    // raised to 1.
    float width = std::max(screen.x - left - std::max(in.right, 0.0f), 1.0f);
    float height = std::max(screen.y - top - std::max(in.bottom, 0.0f), 1.0f);
    return {left, top, width, height};
}

ScreenRect SafeArea::rect() {
    return rectFor(Draw2D::screenSize(), insets());
}
