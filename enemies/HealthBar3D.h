#pragma once
// Draws a monster's health bar above it in the immediate-mode pass, from the fill amount of
// its health image, while it is in front of the main camera, near enough to matter and not
// behind a wall.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Camera;
class Maze;
class UiImage;

class HealthBar3D : public Component {
public:
    Ref<UiImage> image;   // holds the fill (EnemyControl's healthImage)
    float height = 2.0f;  // world units above the object's origin
    float width = 60.0f;  // screen pixels at 4 units away
    float maxDistance = 14.0f;

    void start() override;
    void onGUI() override;

private:
    bool hiddenByWall(const Camera& camera) const;

    Ref<Maze> maze_;
};
