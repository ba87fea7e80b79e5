#pragma once
// Over the overview camera's picture: the hero as an arrow pointing the way it faces, with
// a halo, and the exit as a flag with its name, each drawn at its place in the maze and
// sized to a cell (within limits, so both read on a small maze and a large one).
#include "platform/core/Ref.h"
#include "platform/ui/UiElement.h"

class Camera;

class MapMarkers : public UiElement {
public:
    MapMarkers() { raycastTarget = false; }

    Ref<Camera> camera;            // the overview camera
    mutable Ref<GameObject> hero;  // found by the player's tag when not given
    float cellSize = 2.5f;         // world units: the markers are about a cell across

    void draw(const ScreenRect& rect, float scale) const override;

private:
    GameObject* exit() const;
    GameObject* player() const;
    mutable Ref<GameObject> exit_;
};
