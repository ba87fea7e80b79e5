#include "player/Daylight.h"

#include "platform/core/Scene.h"
#include "platform/render/RenderSettings.h"

void Daylight::onEnable() {
    RenderSettings::of(scene()).ambientColor = dayAmbient;
}

void Daylight::onDisable() {
    RenderSettings::of(scene()).ambientColor = nightAmbient;
}
