#pragma once
// Rect layout of an interface object, relative to its parent's rect (the canvas's screen rect
// at the top). Y grows downward: anchor (0, 0) is the parent's top-left corner, (1, 1) its
// bottom-right; a positive anchoredPosition.y moves the object down.
//
// The anchors give a region of the parent (a point when anchorMin == anchorMax); sizeDelta is
// added to that region's size; the pivot (0..1 within the object's own rect) sits at the
// anchors' pivot point plus anchoredPosition. Offsets and sizes are canvas units, multiplied
// by the canvas's scale factor to get pixels.
//
// Examples: a 200 x 80 button 40 units above the bottom centre:
//   anchorMin = anchorMax = {0.5, 1}, pivot = {0.5, 1}, anchoredPosition = {0, -40},
//   sizeDelta = {200, 80}.
// A full-screen backdrop: anchorMin = {0, 0}, anchorMax = {1, 1}, sizeDelta = {0, 0}.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/Draw2D.h"

class Canvas;
class GameObject;

class UiRect : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
    // Lays out inside the part of the parent within the screen's safe area (SafeArea): the
    // root of what the player reads and touches, kept clear of a phone's camera cut-out.
    bool safeArea = false;

    // Sets a fixed-size rect anchored at one point of the parent.
    UiRect& place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
    UiRect& place(glm::vec2 anchor, glm::vec2 pivotPoint, glm::vec2 position, glm::vec2 size);
    // Stretches over the parent, inset by the given canvas-unit margins.
    UiRect& stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);

    // The rect in screen pixels, computed through the parents.
    ScreenRect screenRect() const;
    // The layout step: this rect inside a parent rect at a scale (pixels per unit).
    ScreenRect layout(const ScreenRect& parent, float scale) const;

    // The screen rect an object covers: its UiRect's, a canvas's whole screen, or its
    // parent's when it has neither (the whole screen at the top).
    static ScreenRect rectOf(const GameObject& object);
    // The canvas above (or on) an object and its scale, 1 when there is none.
    static float scaleOf(const GameObject& object);
};
