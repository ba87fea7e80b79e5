#pragma once
// The immediate-mode drawing pass, for components' onGUI: textured rectangles and text in
// screen pixels from the top-left corner, multiplied by one global colour (alpha included)
// that stays until changed and resets to opaque white each frame.
#include <glm/glm.hpp>
#include <string_view>

#include "platform/core/Image.h"
#include "platform/render/Draw2D.h"
#include "platform/ui/Label.h"

class Gui {
public:
    static const glm::vec4& color() { return Draw2D::guiColor(); }
    static void setColor(const glm::vec4& color) { Draw2D::setGuiColor(color); }

    // The whole texture stretched over rect; a null texture draws a plain rectangle.
    static void drawTexture(const ScreenRect& rect, const Image* texture) {
        Draw2D::guiQuad(rect, texture);
    }
    // Text in rect at a pixel size, coloured by the global colour.
    static void label(const ScreenRect& rect, std::string_view text, float pixelSize = 24.0f,
                      TextAlign align = TextAlign::Left) {
        Label::drawText(text, rect, pixelSize, color(), align, VerticalAlign::Top);
    }
};
