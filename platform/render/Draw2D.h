#pragma once
// The 2D draw list of a frame: screen-space quads in pixels from the top-left corner, drawn
// in the order added, after the cameras. The interface canvases add theirs first, then the
// immediate-mode pass (onGUI). CPU only: headless runs fill it and it is simply dropped.
#include <algorithm>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Image.h"

struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(glm::vec2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    // The part of both (empty, at the nearer corner, when they do not overlap).
    ScreenRect intersection(const ScreenRect& o) const {
        float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
        return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
    }
};

struct Quad2D {
    ScreenRect rect;
    glm::vec4 color{1.0f};                 // multiplied with the texture
    const Image* texture = nullptr;        // null: plain colour; must outlive the frame
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1 (v down, as the image rows)
    // 0: the texture is a picture. Above 0: the texture's alpha is a signed distance field
    // (0.5 on the edge) and this is how many screen pixels one whole alpha step spans; the
    // quad then draws the colour with coverage clamp((alpha - 0.5) * sdf + 0.5, 0, 1).
    float sdf = 0.0f;
    // With a distance field: 0 fills the shape; above 0 only a band this wide inside the edge
    // is drawn (an outline), in the same units as the coverage ramp (pixels at sdf's scale).
    float sdfBand = 0.0f;
    float rotation = 0.0f;  // radians, clockwise on the screen, about the rect's centre
};

class Draw2D {
public:
    static void quad(const ScreenRect& rect, const glm::vec4& color, const Image* texture = nullptr,
                     const glm::vec4& uv = {0.0f, 0.0f, 1.0f, 1.0f});
    static void add(const Quad2D& quad);
    // The immediate-mode pass's global colour (alpha included), applied to later quads
    // added through guiQuad.
    static void setGuiColor(const glm::vec4& color);
    static const glm::vec4& guiColor();
    static void guiQuad(const ScreenRect& rect, const Image* texture,
                        const glm::vec4& uv = {0.0f, 0.0f, 1.0f, 1.0f});

    // Keeps the last count quads of the list on top for the rest of the frame: quads added
    // later go beneath them (a loading curtain over the immediate-mode pass).
    static void pinTop(size_t count);

    static const std::vector<Quad2D>& quads();
    static void clear();  // the renderer calls it after drawing the list (and every frame)
    static glm::vec2 screenSize();
    static void setScreenSize(glm::vec2 size);  // drawable size in pixels, set by the window
};
