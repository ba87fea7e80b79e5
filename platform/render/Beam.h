#pragma once
// A column of light standing on its object (the exit's beacon, seen from afar over the
// walls): a camera-facing strip, height tall and width wide, brightest at its foot and
// fading upward and to its sides. It adds its colour to the picture, is lit by nothing and
// is fogged only fogFactor as much as surfaces, so it shows beyond where the maze is dark.
// Drawn while its object is active in the hierarchy, the component enabled and its layer in
// the camera's culling mask.
#include <glm/glm.hpp>

#include "platform/core/Component.h"

class Beam : public Component {
public:
    glm::vec3 color{0.3f, 1.0f, 0.7f};
    float height = 10.0f;
    float width = 0.7f;
    float fogFactor = 0.25f;
};
