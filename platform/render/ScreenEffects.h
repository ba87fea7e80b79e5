#pragma once
// Full-screen effects drawn over the cameras' picture and under the interface: a vignette
// that tints the edges of the screen toward a colour (a red rim when the player is hurt, a
// pulse at low health), and a flash that tints all of it (a hit's white flash), which
// flash() fades out by itself. Either at 0 draws nothing.
#include <glm/glm.hpp>

#include "platform/core/Scene.h"
#include "platform/core/SceneSystem.h"

class ScreenEffects : public SceneSystem {
public:
    explicit ScreenEffects(Scene&) {}
    static ScreenEffects& of(Scene& scene) { return scene.system<ScreenEffects>(); }

    glm::vec3 vignetteColor{0.0f};
    float vignette = 0.0f;  // 0 none, 1 the rim fully the colour
    glm::vec3 flashColor{1.0f};
    float flashAmount = 0.0f;  // 0 none, 1 the whole screen the colour

    // Sets the flash to amount now, falling to 0 over seconds of scaled time.
    void flash(const glm::vec3& color, float amount, float seconds);

    void frameUpdate(float dt) override;

private:
    float fadePerSecond_ = 0.0f;
};
