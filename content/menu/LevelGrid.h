#pragma once
// Lays out the interface children of its object in rows, left to right, in child order:
// cells of cellSize (canvas units) with spacing between them, columns per row. Runs every
// frame after the per-frame work, so children added at any time find their place.
#include <glm/glm.hpp>

#include "platform/core/Component.h"

class LevelGrid : public Component {
public:
    glm::vec2 cellSize{110.0f, 90.0f};
    glm::vec2 spacing{14.0f, 14.0f};
    int columns = 10;

    void start() override { arrange(); }
    void lateUpdate() override { arrange(); }
    void arrange();
};
