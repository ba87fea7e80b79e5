#include "player/Daylight.h"

#include "platform/core/Scene.h"
#include "platform/render/RenderSettings.h"

void Daylight::onEnable() {
    RenderSettings& s = RenderSettings::of(scene());
    s.ambientColor = dayAmbient;
    s.fogEnd = s.fogStart;  // no fog by day: the overview sees the whole maze
    s.sky.enabled = false;  // the overview camera's own sky colour shows
}

void Daylight::onDisable() {
    RenderSettings& s = RenderSettings::of(scene());
    s.ambientColor = nightAmbient;
    s.fogEnd = nightFogEnd;
    s.sky.enabled = nightSky;
}
