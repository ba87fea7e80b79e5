#pragma once
// Base of the components an interface canvas draws and hit-tests: panels, labels, images,
// sliders, buttons, joysticks. An element covers its object's rect (UiRect::rectOf) and draws
// when its object is active in the hierarchy and it is enabled, in hierarchy order (parents
// before children, depth first; components of one object in the order added), so later
// elements draw on top.
#include "platform/core/Component.h"
#include "platform/render/Draw2D.h"

class UiElement : public Component {
public:
    // Whether pointers landing on this element stop here (and go to the control on it or
    // above it) instead of reaching what is drawn below.
    bool raycastTarget = true;

    ScreenRect screenRect() const;
    // Adds this element's quads to Draw2D; rect is screenRect(), scale the canvas's pixels
    // per canvas unit.
    virtual void draw(const ScreenRect& rect, float scale) const {
        (void)rect;
        (void)scale;
    }
    // Called for every element to be drawn before any draws, with the same rect and scale:
    // asks for what drawing will need (a label's font size), so all of it can be made at once.
    virtual void prepare(const ScreenRect& rect, float scale) const {
        (void)rect;
        (void)scale;
    }
};

// An element that takes pointers: the pointer that goes down on it is captured by it until
// it goes up, wherever it moves (several pointers are handled at once, each by its own
// control). Called by UiModule.
class UiControl : public UiElement {
public:
    bool interactable = true;

    virtual void pointerDown(const PointerEvent&) {}
    virtual void pointerMove(const PointerEvent&) {}
    virtual void pointerUp(const PointerEvent&) {}
    // The pointer is gone without an up over the control (the control was hidden or the
    // scene changed, or a drag was handed to a control that takes drags).
    virtual void pointerCancel(int pointerId) { (void)pointerId; }
    // Whether a pointer that went down on a control below this one (a button on a page) is
    // handed to this one once it drags far enough (pages that swipe).
    virtual bool takesDrags() const { return false; }
};
