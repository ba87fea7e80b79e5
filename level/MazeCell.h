#pragma once
// One cell of the maze grid: whether the carver has reached it, and its four walls.
// Each wall between two cells exists twice, once for each cell.
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

struct MazeCell {
    bool Visited = false;
    Ref<GameObject> UpWall;
    Ref<GameObject> DownWall;
    Ref<GameObject> LeftWall;
    Ref<GameObject> RightWall;
};
