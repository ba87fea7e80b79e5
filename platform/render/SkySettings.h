#pragma once
// A scene's sky, drawn behind everything the cameras draw instead of their plain background
// (RenderSettings::sky): a gradient from the horizon to the zenith with faint stars. In a
// graded scene the colours are linear and graded like surfaces (set the horizon to the
// fog's colour so what the fog hides meets the sky without a seam); else they show as set.
#include <glm/glm.hpp>

struct SkySettings {
    bool enabled = false;
    glm::vec3 zenith{0.02f, 0.03f, 0.08f};
    glm::vec3 horizon{0.08f, 0.08f, 0.12f};
    float stars = 0.0f;  // 0 none, 1 a scatter
};
