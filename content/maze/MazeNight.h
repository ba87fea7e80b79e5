#pragma once
// The maze at night, its look during play: lit in linear space, a dim blue ambient, fog that
// fades a corridor into darkness from a couple of cells away (the far end of a corridor is
// not seen) and a starry night sky whose horizon is the fog's colour. The daylight of the
// preview lifts it (player/Daylight.h) and puts it back.
#include <glm/glm.hpp>

class Scene;

namespace mazenight {
inline constexpr glm::vec3 kAmbient{0.028f, 0.032f, 0.045f};
inline constexpr glm::vec3 kFog{0.006f, 0.008f, 0.016f};
inline constexpr float kFogStart = 4.0f;  // world units from the camera
inline constexpr float kFogEnd = 20.0f;   // about eight cells: nothing shows past it
inline constexpr float kExposure = 1.35f;

// Sets the scene's render settings to the night look.
void apply(Scene& scene);
}  // namespace mazenight
