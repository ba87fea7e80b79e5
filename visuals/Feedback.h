#pragma once
// What the player sees when something happens in play, drawn with the scene's pooled effects
// (particles and short-lived lights; nothing is created as an object):
//   muzzleFlash  a short warm light at a gun's muzzle and a spray of sparks out of it;
//   tracer       a streak of light flying from the muzzle to where the shot struck;
//   sparks       a spray off a struck wall, out of its surface and falling;
//   burst        a monster's death: a puff of its colour all around and a flash of light;
//   shockwave    a blast: a flat ring racing out along the floor, a fireball and a strong
//                light that fades over half a second.
#include <glm/glm.hpp>

class Scene;

namespace feedback {
void muzzleFlash(Scene& scene, const glm::vec3& muzzle, const glm::vec3& forward);
void tracer(Scene& scene, const glm::vec3& from, const glm::vec3& to, const glm::vec3& color);
void sparks(Scene& scene, const glm::vec3& point, const glm::vec3& normal);
void burst(Scene& scene, const glm::vec3& centre, const glm::vec3& color, float size);
void shockwave(Scene& scene, const glm::vec3& centre, float radius);
}  // namespace feedback
