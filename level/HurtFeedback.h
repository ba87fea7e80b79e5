#pragma once
// What the player sees of being hurt, beside the Maze on its object: each blow reddens the
// rim of the screen (the vignette at hurtVignette, fading over fadeSeconds) and shakes the
// follow camera a little; while the player's health in play is below pulseBelow of full,
// the red rim beats, stronger and quicker the lower health falls. It owns the scene's
// vignette and changes nothing of the level.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class CameraClearance;
class Maze;

class HurtFeedback : public Component {
public:
    glm::vec3 color{0.8f, 0.04f, 0.02f};
    float hurtVignette = 0.65f;
    float fadeSeconds = 0.5f;
    float shakeStrength = 0.7f;
    float pulseBelow = 0.35f;     // of full health
    float pulseVignette = 0.5f;   // the beat's peak with no health left
    float pulsePerSecond = 1.1f;  // beats a second at pulseBelow, twice that at none

    void start() override;
    void update() override;

    // The vignette the beat gives at a share of full health and a time (seconds): 0 at
    // pulseBelow and above.
    float pulseAt(float healthShare, float seconds) const;

private:
    Ref<Maze> maze_;
    Ref<CameraClearance> camera_;
    float lastHealth_ = -1.0f;
    float hurt_ = 0.0f;  // 1 as a blow lands, fading to 0
    float clock_ = 0.0f;
};
