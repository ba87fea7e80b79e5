/*
 * Splits a button tap over two calls, with pendingUp_ as the only state between them.
 */
#include "app/ButtonFinger.h"

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiModule.h"

bool ButtonFinger::tap(Scene& scene, const std::string& operation) {
    Button* b = UiModule::findButton(scene, operation);
    if (!b) return false;
    ScreenRect r = b->screenRect();
    glm::vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    Input::pointerEvent(pointerId_, PointerPhase::Down, centre);
    pendingUp_ = centre;
    return true;
}

// Goes up where it went down, without looking the button up again, so it works even if that button
// has gone.
bool ButtonFinger::lift() {
    if (!pendingUp_) return false;
    Input::pointerEvent(pointerId_, PointerPhase::Up, *pendingUp_);
    pendingUp_.reset();
    return true;
}
