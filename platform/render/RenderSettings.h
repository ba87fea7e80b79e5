#pragma once
// Per-scene lighting settings: the ambient colour that lights every surface regardless of
// the lights (dark during play in the maze, bright for the daylight preview). Changeable at
// any time; the next rendered frame uses the new value.
#include <glm/glm.hpp>

#include "platform/core/Scene.h"
#include "platform/core/SceneSystem.h"

class RenderSettings : public SceneSystem {
public:
    explicit RenderSettings(Scene&) {}
    static RenderSettings& of(Scene& scene) { return scene.system<RenderSettings>(); }

    glm::vec3 ambientColor{0.2f, 0.2f, 0.22f};  // linear, added to every lit surface
};
