#pragma once
// Frames the maze in the overview camera's picture: the whole maze, walls included, fitted
// into the largest part of the screen that no interface piece covers (the preview's side
// card, the screen's unsafe insets), and centred there, by the camera's field of view and a
// lens shift. The level controller places and turns the camera; this only chooses how it
// sees. Runs after the per-frame work, while the camera draws.
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Draw2D.h"

class Camera;
class Maze;

class OverviewFraming : public Component {
public:
    std::vector<Ref<GameObject>> keepClear;  // interface objects the maze stays out from under
    float wallHeight = 1.5f;                 // world units: wall tops are nearer the camera
    float padding = 32.0f;                   // canvas units between the maze and the free edge

    void start() override;
    void lateUpdate() override;

    // The largest rect within bounds that overlaps none of the obstacles, judged by how
    // large a picture of the aspect (width / height) it holds.
    static ScreenRect freeArea(const ScreenRect& bounds, const std::vector<ScreenRect>& obstacles,
                               float aspect);
    // The free rect of the last framing (screen pixels), for tests and the markers.
    const ScreenRect& framedArea() const { return area_; }

private:
    void frame(Camera& camera, const Maze& maze);
    Ref<Maze> maze_;
    ScreenRect area_;
};
