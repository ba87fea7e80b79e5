#pragma once
// On the daylight object: while it is active the scene's ambient light is daylight, with no
// fog and no night sky, and when it goes out the maze falls back to the dark of play: the
// night's ambient, its fog reaching nightFogEnd and its sky.
#include <glm/glm.hpp>

#include "platform/core/Component.h"

class Daylight : public Component {
public:
    glm::vec3 dayAmbient{0.55f, 0.55f, 0.6f};
    glm::vec3 nightAmbient{0.025f, 0.025f, 0.035f};
    float nightFogEnd = 0.0f;  // RenderSettings::fogEnd at night (at most fogStart: none)
    bool nightSky = false;

    void onEnable() override;
    void onDisable() override;
};
