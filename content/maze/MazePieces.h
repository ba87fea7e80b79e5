#pragma once
// Templates of the maze's pieces and the level's fixed surroundings.
#include "platform/core/Template.h"

class Scene;

namespace mazecontent {
constexpr float kCellSize = 2.5f;
constexpr float kWallHeight = 1.5f;
constexpr float kWallThickness = 0.12f;

TemplateRef floorTile();   // tag "floor", layer 0, one cell
TemplateRef wallPanel();   // tag "LevelPart", wall layer, scale x 2.5
TemplateRef exitMarker();  // tag "Khobau", a glowing gate
TemplateRef wallLamp();    // a dim point light with its fitting

// The closed porch outside the entrance (the left wall of cell (0, 0)) and the "gift"
// trigger that plays the arrival sound in the entrance cell.
void buildPorch(Scene& scene);
}  // namespace mazecontent
