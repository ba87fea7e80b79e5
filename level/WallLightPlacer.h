#pragma once
// Hangs dim lamps (a point light with Lightwall) on some of the maze's standing walls once
// the maze is built, leaving dark stretches between them where the flashlight matters.
#include "platform/core/Component.h"
#include "platform/core/Template.h"

class WallLightPlacer : public Component {
public:
    TemplateRef lamp;      // a wall lamp: a Light (point) with Lightwall, and its fitting
    int cellsPerLamp = 7;  // about one lamp for this many cells

    void start() override;
};
