#pragma once
// The game's view of one on-screen button (on the button's own object, which passes it the
// pointers the button captures): held while such a pointer is down, wherever it slides, and
// pressed in the frame it went down, so a press counts once whichever component reads it.
#include "platform/core/Component.h"
#include "platform/core/Time.h"

class TouchKey : public Component {
public:
    bool held() const { return pointers_ > 0; }
    bool pressedThisFrame() const { return downFrame_ == Time::frameCount(); }

    void onPointerDown(const PointerEvent&) override {
        ++pointers_;
        downFrame_ = Time::frameCount();
    }
    void onPointerUp(const PointerEvent&) override {
        if (pointers_ > 0) --pointers_;
    }
    void onDisable() override { pointers_ = 0; }  // hidden: its pointers are gone

private:
    int pointers_ = 0;
    long downFrame_ = -1;
};
