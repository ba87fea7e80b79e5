/*
 * Looks up the controls and keeps the button group's visibility in step with touch play.
 */
#include "fps/FpsTouchControls.h"

#include "platform/core/Scene.h"
#include "platform/core/StateReport.h"
#include "platform/input/Input.h"

FpsTouchControls* FpsTouchControls::find(Scene& scene) {
    return scene.findObjectOfType<FpsTouchControls>();
}

void FpsTouchControls::showForInput() {
    GameObject* group = touchOnly.get();
    const bool touch = Input::touchPlay();
    // Acts on a change only, so the call in every frame does not set the same state again.
    if (group && group->activeSelf() != touch) group->setActive(touch);
}

void FpsTouchControls::reportState(StateReport& report) const {
    ReportSection& s = report.section("FpsTouchControls");
    s.add("shown", shown());
}
