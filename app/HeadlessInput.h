#pragma once
// Starts each frame's input when no window pumps events (headless runs): without it the
// pointer events the script injects would stay in Input and be handed to the interface
// again every frame. Add it first, before the script runner and the UI module.
#include "platform/core/EngineModule.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

class HeadlessInput : public EngineModule {
public:
    void pollEvents() override { Input::beginFrame(Time::unscaledDeltaTime()); }
};
