#pragma once
// A see-through area that turns drags into movement (a look pad): every pointer that goes
// down on it is captured by it until it comes up, and delta() is how far those pointers moved
// in this frame, in canvas units (screen pixels over the canvas's scale, so a drag reads the
// same on a phone as on a desktop), +x right and +y down. A pointer that goes down on a
// control drawn above the area belongs to that control and never moves the area. Draws
// nothing.
#include <glm/glm.hpp>
#include <vector>

#include "platform/ui/UiElement.h"

class DragArea : public UiControl {
public:
    glm::vec2 delta() const;  // this frame's movement, summed over the area's pointers
    int pointerCount() const { return static_cast<int>(held_.size()); }

    void pointerDown(const PointerEvent& e) override;
    void pointerMove(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e) override;
    void pointerCancel(int pointerId) override;
    void onDisable() override;

private:
    struct Held {
        int id;
        glm::vec2 last;
    };
    std::vector<Held> held_;
    glm::vec2 delta_{0.0f};
    long frame_ = -1;  // the frame delta_ belongs to
};
