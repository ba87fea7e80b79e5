#pragma once
// Text floating in the world (a score over a monster's head): drawn each frame at its
// object's position plus offset, projected to the screen, centred there, at a fixed pixel
// size. Behind the camera it is not drawn.
//
// The projection comes from the renderer's camera: the renderer (or the app) sets it with
// setProjection. Until one is set no 3D label is drawn.
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "platform/core/Component.h"

class Scene;

class WorldLabel : public Component {
public:
    std::string text;
    glm::vec3 offset{0.0f};  // world units from the object's position
    float fontSize = 28.0f;  // screen pixels at the reference height of 720 (scaled with it)
    glm::vec4 color{1.0f};

    // World point -> screen pixels from the top-left corner and depth; nullopt when the
    // point is behind the camera.
    using Projection = std::function<std::optional<glm::vec3>(const glm::vec3& world)>;
    static void setProjection(Projection projection);
    static bool hasProjection();

    // Adds the quads of every active label of the scene (the UI module's render).
    static void drawAll(Scene& scene);
};
