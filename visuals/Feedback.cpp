/*
 * Turns events in play into preset particles and brief lights. The functions keep no state and
 * need no order between them: each fetches the scene's Particles and LightFlashes and hands over
 * what to show. Only tracer works out its timing from distance; the others use fixed lifetimes.
 * Directions and normals are multiplied by small offsets as they come, so callers should pass unit
 * vectors.
 */
#include "visuals/Feedback.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/render/LightFlashes.h"
#include "platform/render/Particles.h"

namespace feedback {
namespace {
constexpr glm::vec3 kMuzzleLight{1.0f, 0.75f, 0.35f};
constexpr glm::vec3 kSpark{2.2f, 1.5f, 0.6f};
constexpr glm::vec3 kFire{2.6f, 1.2f, 0.3f};
constexpr float kTracerSpeed = 45.0f;  // world units per second
constexpr int kTracerTrail = 8;        // glowing points in the streak
// Eight points at this spacing make a streak 7 * 0.12 = 0.84 units long.
constexpr float kTracerSpacing = 0.12f;
constexpr float kTracerFarthest = 40.0f;  // a shot into the dark shows this far
}  // namespace

void muzzleFlash(Scene& scene, const glm::vec3& muzzle, const glm::vec3& forward) {
    LightFlashes::of(scene).flash({.position = muzzle + forward * 0.2f,
                                   .color = kMuzzleLight,
                                   .range = 5.0f,
                                   .intensity = 3.0f,
                                   .seconds = 0.08f});
    Particles& particles = Particles::of(scene);
    // A hot core just out of the barrel and a spray of sparks ahead of it.
    Particles::Particle core;
    // Emitted singly and without a velocity of its own, unlike the sparks.
    core.position = muzzle + forward * 0.08f;
    core.color = kSpark * 1.5f;
    core.size = 0.2f;
    core.life = 0.07f;
    particles.emit(core);
    particles.burst({.position = muzzle,
                     .color = kSpark,
                     .count = 8,
                     .speed = 5.0f,
                     .size = 0.06f,
                     .life = 0.12f,
                     .drag = 6.0f,
                     .direction = forward,
                     .spread = 0.3f});
}

void tracer(Scene& scene, const glm::vec3& from, const glm::vec3& to, const glm::vec3& color) {
    glm::vec3 path = to - from;
    // Only the length is capped; the direction still comes from the whole path. A shot of 100
    // units is drawn for its first 40.
    float length = std::min(glm::length(path), kTracerFarthest);
    // Besides dropping streaks too short to see, this keeps a zero path away from normalize.
    if (length < 0.3f) return;
    glm::vec3 along = glm::normalize(path);
    Particles& particles = Particles::of(scene);
    // Points one behind another, each ending where the shot struck: the head goes first and
    // the trail follows it in.
    for (int i = 0; i < kTracerTrail; ++i) {
        float behind = kTracerSpacing * static_cast<float>(i);
        // A short shot gets fewer points, so the trail never starts further back than the shot is
        // long: at length 0.5 five are emitted, the last 0.48 behind.
        if (behind >= length) break;
        Particles::Particle p;
        p.position = from - along * behind;
        p.velocity = along * kTracerSpeed;
        // Each point is dimmer by 0.12 of the colour, so the eighth keeps 0.16 of it and none
        // turns negative. A longer trail would need a smaller step.
        p.color = color * (1.0f - 0.12f * static_cast<float>(i));
        p.size = 0.06f;
        // Points further back live longer to cover their extra distance. For a shot of 9 units the
        // head lives 0.2 s and the last point about 0.219 s.
        p.life = (length + behind) / kTracerSpeed;
        particles.emit(p);
    }
}

void sparks(Scene& scene, const glm::vec3& point, const glm::vec3& normal) {
    // Starts just off the surface, not in it.
    Particles::of(scene).burst({.position = point + normal * 0.03f,
                                .color = kSpark,
                                .count = 12,
                                .speed = 4.5f,
                                .size = 0.04f,
                                .life = 0.35f,
                                .gravity = 9.0f,
                                .drag = 1.5f,
                                .direction = normal,
                                .spread = 0.6f});
    LightFlashes::of(scene).flash({.position = point + normal * 0.3f,
                                   .color = kMuzzleLight,
                                   .range = 2.0f,
                                   .intensity = 1.2f,
                                   .seconds = 0.06f});
}

void burst(Scene& scene, const glm::vec3& centre, const glm::vec3& color, float size) {
    Particles& particles = Particles::of(scene);
    // size scales speed, particle size and the light's range; counts and lifetimes stay the same.
    particles.burst({.position = centre,
                     .color = color,
                     .count = 40,
                     .speed = 3.5f * size,
                     .size = 0.1f * size,
                     .life = 0.6f,
                     .gravity = 2.0f,
                     .drag = 2.5f});
    // A smaller, faster white spray that is gone in half the time of the coloured puff.
    particles.burst({.position = centre,
                     .color = glm::vec3(1.8f),
                     .count = 10,
                     .speed = 5.0f * size,
                     .size = 0.05f * size,
                     .life = 0.3f,
                     .drag = 3.0f});
    // Particle colours may exceed 1, so each channel is capped for the light: (2.6, 1.2, 0.3)
    // becomes (1, 1, 0.3), leaving brightness to intensity.
    LightFlashes::of(scene).flash({.position = centre,
                                   .color = glm::min(color, glm::vec3(1.0f)),
                                   .range = 3.0f * size,
                                   .intensity = 2.0f,
                                   .seconds = 0.25f});
}

void shockwave(Scene& scene, const glm::vec3& centre, float radius) {
    Particles& particles = Particles::of(scene);
    // At a steady radius * 4 the ring would cover 1.8 radii in this time, so life, speed and drag
    // must be tuned together.
    const float life = 0.45f;
    // The ring reaches the blast's radius as it fades: speed is lost to drag on the way.
    particles.burst({.position = centre + glm::vec3(0.0f, 0.15f, 0.0f),
                     .color = kFire,
                     .count = 64,
                     .speed = radius * 4.0f,
                     .size = 0.16f,
                     .life = life,
                     .drag = 3.0f,
                     .flat = true});
    // The fireball's speed does not grow with radius, and its negative gravity makes it rise.
    particles.burst({.position = centre + glm::vec3(0.0f, 0.4f, 0.0f),
                     .color = kFire,
                     .count = 36,
                     .speed = 3.0f,
                     .size = 0.3f,
                     .life = 0.55f,
                     .gravity = -1.5f,
                     .drag = 2.0f});
    LightFlashes::of(scene).flash({.position = centre + glm::vec3(0.0f, 0.8f, 0.0f),
                                   .color = kMuzzleLight,
                                   .range = radius * 3.0f,
                                   .intensity = 4.0f,
                                   .seconds = 0.5f});
}
}  // namespace feedback
