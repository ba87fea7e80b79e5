#pragma once
// Turns its object about the world's vertical axis and bobs it up and down: the exit
// marker's beacon and the pickups, so they catch the eye in a dark corridor.
#include <glm/glm.hpp>

#include "platform/core/Component.h"

class Spinner : public Component {
public:
    float degreesPerSecond = 90.0f;
    float bobHeight = 0.1f;     // world units, peak to centre
    float bobPerSecond = 1.0f;  // cycles per second

    void start() override;
    void update() override;

private:
    glm::vec3 rest_{0.0f};
    float phase_ = 0.0f;
};
