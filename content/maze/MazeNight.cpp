/*
 * Writes the night look into the scene's own render settings; fog and horizon take the same
 * colour, so distance fades into sky without an edge.
 */
#include "content/maze/MazeNight.h"

#include "platform/core/Scene.h"
#include "platform/render/RenderSettings.h"

namespace mazenight {
void apply(Scene& scene) {
    RenderSettings& s = RenderSettings::of(scene);
    s.ambientColor = kAmbient;
    s.graded = true;
    s.exposure = kExposure;
    s.fogColor = kFog;
    s.fogStart = kFogStart;
    s.fogEnd = kFogEnd;
    s.sky.enabled = true;
    s.sky.horizon = kFog;
    s.sky.zenith = {0.002f, 0.003f, 0.012f};
    s.sky.stars = 1.0f;
}
}  // namespace mazenight
