#pragma once
// Text floating in the world (a score over a monster's head): drawn each frame at its
// object's position plus offset, projected to the screen by the main camera (Camera::main)
// and centred there, at a pixel size that scales with the screen height. Behind the camera,
// or with no camera, it is not drawn.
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

    // Replaces the main camera's projection (world point -> screen pixels from the top-left
    // and the distance in front; nullopt when not visible). An empty one restores the camera.
    using Projection = std::function<std::optional<glm::vec3>(const glm::vec3& world)>;
    static void setProjection(Projection projection);

    // Adds the quads of every active label of the scene (the UI module's render).
    static void drawAll(Scene& scene);
    void awake() override;  // joins the labels drawAll visits (no search of every object)
};
