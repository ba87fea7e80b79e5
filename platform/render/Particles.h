#pragma once
// Glowing points for effects (sparks, bursts, tracers' heads, a shockwave ring), pooled per
// scene and drawn by the renderer in one instanced draw after the lit surfaces: each is a
// camera-facing soft disc whose colour adds to what is behind it, fading out over its life.
// The pool holds at most kMaxParticles; emitting past that replaces the oldest.
//   Particles::of(scene).burst({.position = p, .color = {1.0f, 0.7f, 0.3f}, .count = 24});
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/SceneSystem.h"

class Particles : public SceneSystem {
public:
    static constexpr size_t kMaxParticles = 4096;

    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};  // world units per second
        glm::vec3 color{1.0f};     // added to the picture at full life (may exceed 1)
        float size = 0.15f;        // radius, world units
        float life = 0.5f;         // seconds
        float gravity = 0.0f;      // downward acceleration
        float drag = 0.0f;         // velocity lost per second, as a fraction
        float age = 0.0f;
    };
    // Particles from one point: all around it (spread 1), in a cone around direction
    // (spread toward 0), or, flat, in a ring on the ground plane (a shockwave).
    struct Burst {
        glm::vec3 position{0.0f};
        glm::vec3 color{1.0f, 0.8f, 0.5f};
        int count = 16;
        float speed = 3.0f;  // the fastest; each particle gets 50 to 100 % of it
        float size = 0.12f;
        float life = 0.45f;
        float gravity = 0.0f;
        float drag = 2.0f;
        glm::vec3 direction{0.0f, 1.0f, 0.0f};
        float spread = 1.0f;
        bool flat = false;
    };

    explicit Particles(Scene&) {}
    static Particles& of(Scene& scene) { return scene.system<Particles>(); }

    void emit(const Particle& p);
    void burst(const Burst& b);  // directions and speeds from the shared random generator
    void clear() { particles_.clear(); }
    const std::vector<Particle>& live() const { return particles_; }
    // The colour a particle adds now: full at birth, none at the end of its life.
    static glm::vec3 glow(const Particle& p);

    void frameUpdate(float dt) override;

private:
    std::vector<Particle> particles_;
    size_t oldest_ = 0;  // replaced next when the pool is full
};
