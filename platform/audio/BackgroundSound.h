#pragma once
// The scene's music or its ambience: when it becomes active it asks Audio for its bus's bed
// by name (see Audio.h: the same bed carries on from the last scene, another cross-fades
// in); disabled, it lets its bed fade out.
#include <string>

#include "platform/audio/Audio.h"
#include "platform/core/Component.h"

class BackgroundSound : public Component {
public:
    Bus bus = Bus::Music;
    std::string name;
    Audio::StreamMaker make;
    float volume = 1.0f;

    void onEnable() override;
    void onDisable() override;
};
