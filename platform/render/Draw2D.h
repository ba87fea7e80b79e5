#pragma once
// The 2D draw list of a frame: screen-space quads in pixels from the top-left corner, drawn
// in the order added, after the cameras. The interface canvases add theirs first, then the
// immediate-mode pass (onGUI). CPU only: headless runs fill it and it is simply dropped.
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Image.h"

struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(glm::vec2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
};

struct Quad2D {
    ScreenRect rect;
    glm::vec4 color{1.0f};                 // multiplied with the texture
    const Image* texture = nullptr;        // null: plain colour; must outlive the frame
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1 (v down, as the image rows)
};

class Draw2D {
public:
    static void quad(const ScreenRect& rect, const glm::vec4& color, const Image* texture = nullptr,
                     const glm::vec4& uv = {0.0f, 0.0f, 1.0f, 1.0f});
    // The immediate-mode pass's global colour (alpha included), applied to later quads
    // added through guiQuad.
    static void setGuiColor(const glm::vec4& color);
    static const glm::vec4& guiColor();
    static void guiQuad(const ScreenRect& rect, const Image* texture,
                        const glm::vec4& uv = {0.0f, 0.0f, 1.0f, 1.0f});

    static const std::vector<Quad2D>& quads();
    static void clear();  // the renderer calls it after drawing the list (and every frame)
    static glm::vec2 screenSize();
    static void setScreenSize(glm::vec2 size);  // drawable size in pixels, set by the window
};
