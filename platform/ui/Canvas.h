#pragma once
// Root of an interface tree. Everything below it is laid out in a reference resolution of
// 1280 x 720 canvas units, scaled to the screen: the scale matches the width (match 0), the
// height (match 1) or a blend of the two in log space (the usual phone canvas scaler), so a
// phone in landscape and a desktop window both show the whole layout.
//
// Coordinates everywhere in the interface: pixels (or canvas units) from the top-left corner,
// x to the right, y down, like the screen and the pointer events.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/Draw2D.h"

class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;  // 0 = match width, 1 = match height
    int sortOrder = 0;                // canvases draw in ascending order (ties: creation order)

    // Screen pixels per canvas unit for the current Draw2D::screenSize().
    float scaleFactor() const { return scaleFor(Draw2D::screenSize()); }
    float scaleFor(glm::vec2 screen) const;
    // The whole screen: the rect children with stretched anchors fill.
    ScreenRect screenRect() const;
};
