#pragma once
// A bullet: in its frame step it casts one ray along its forward axis and, when the ray hits,
// leaves a wall mark on a "LevelPart" surface or a blood effect on a "Dummie" monster (only
// when a wall mark is given) and is removed that frame; otherwise it is removed 0.1 s after
// its first frame step. It deals no damage.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Template.h"

class BulletScript : public Component {
public:
    static constexpr float kLifeSeconds = 0.1f;

    float maxDistance = 1000000.0f;    // units
    TemplateRef decalHitWall;          // no wall mark: the bullet places nothing at all
    float floatInfrontOfWall = 0.05f;  // units the wall mark stands off the surface
    TemplateRef bloodEffect;
    std::uint32_t ignoreLayer = 0;  // layers the ray passes through (weapon, player)

    void update() override;

private:
    bool lifeScheduled_ = false;  // the 0.1 s removal counts from the first frame step
};
