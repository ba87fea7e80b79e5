#pragma once
// The ear the world's sounds are heard from, on the camera's object: sources are panned by
// the side of it they lie on and attenuated by their distance from it. The listener enabled
// last (active in the hierarchy) hears; with none, placed sounds play unpanned at full level.
#include <optional>

#include "platform/audio/Spatial.h"
#include "platform/core/Component.h"

class AudioListener : public Component {
public:
    // The pose of the listener that hears now, if any.
    static std::optional<ListenerPose> currentPose();

    void onEnable() override;
    void onDisable() override;
};
