#pragma once
// Root of an interface tree. Everything below it is laid out in a reference resolution of
// 1280 x 720 canvas units, scaled to the screen. Expand (the default) takes the smaller of
// the width and height ratios, so the whole reference area is on screen whatever the aspect
// (a phone in landscape gets extra width, a 4:3 window extra height); MatchWidthOrHeight
// blends the two ratios in log space by matchWidthOrHeight (0 = width, 1 = height), the usual
// phone canvas scaler.
//
// Coordinates everywhere in the interface: pixels (or canvas units) from the top-left corner,
// x to the right, y down, like the screen and the pointer events.
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Draw2D.h"

class Scene;

enum class CanvasScaleMode { Expand, MatchWidthOrHeight };

class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    CanvasScaleMode scaleMode = CanvasScaleMode::Expand;
    float matchWidthOrHeight = 0.5f;  // MatchWidthOrHeight: 0 = match width, 1 = match height
    int sortOrder = 0;                // canvases draw in ascending order (ties: creation order)

    // Screen pixels per canvas unit: the reference resolution fitted to the screen's safe
    // area (SafeArea; the whole of Draw2D::screenSize() where there are no insets).
    float scaleFactor() const;
    float scaleFor(glm::vec2 screen) const;
    // The whole screen: the rect children with stretched anchors fill.
    ScreenRect screenRect() const;

    // The canvases of a scene that are awake, in the order they woke (cheaper than searching
    // every object of a large level each frame).
    static std::vector<Canvas*> inScene(const Scene& scene);
    void awake() override;
};
