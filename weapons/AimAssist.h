#pragma once
// Helps the maze guns' shot find the monster the shooter faces. The shot ray follows the
// follow camera, which looks down past the character: it passes over a slime at the
// character's feet and under a bat close by. With an AimAssist on the shooter (the maze
// character), a monster in a narrow band ahead of it (the line along its facing passes within
// the monster's radius and a margin, no further than reach) draws the shot: the ray runs from
// the shooter's chest toward that monster's middle instead. Walls still take the shot; a
// monster behind a wall is passed over for the next one, and with none the camera's ray serves.
#include <optional>

#include "platform/core/Component.h"
#include "platform/physics/RaycastHit.h"

class AimAssist : public Component {
public:
    float reach = 10.0f;       // how far ahead a monster draws the shot, world units
    float margin = 0.3f;       // beside the line, beyond the monster's own radius
    float chestHeight = 1.0f;  // where the assisted ray starts, above the shooter's feet

    // The assisted shot: the hit of the ray toward the nearest monster in the band that the
    // ray reaches within range, or nothing when there is none (use the camera's ray then).
    std::optional<RaycastHit> shoot(float range) const;
};
