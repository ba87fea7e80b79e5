#pragma once
#include <functional>
#include <vector>

class Scene;

namespace mazecontent {
// The scene "MazeLevel": the level controller and its templates, the character, cameras,
// lights and interface. The maze itself is built by the controller before the first frame.
void buildMazeLevel(Scene& scene);
// Work that can run off the main thread before the scene is built (textures), in steps.
std::vector<std::function<void()>> mazeLevelPreparation();
}  // namespace mazecontent
