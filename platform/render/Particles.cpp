/*
 * Simulates a pool of particles: burst() randomises each one and passes it to emit(), and
 * frameUpdate() moves, ages and removes them. Until the pool is full, particles are appended; then
 * oldest_ steps through it as a ring.
 */
#include "platform/render/Particles.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"

void Particles::emit(const Particle& p) {
    if (particles_.size() < kMaxParticles) {
        particles_.push_back(p);
        return;
    }
    particles_[oldest_] = p;
    oldest_ = (oldest_ + 1) % particles_.size();
}

void Particles::burst(const Burst& b) {
    glm::vec3 axis = glm::length(b.direction) > 1e-6f ? glm::normalize(b.direction)
                                                      : glm::vec3(0.0f, 1.0f, 0.0f);
    for (int i = 0; i < b.count; ++i) {
        glm::vec3 dir;
        if (b.flat) {
            float a = Random::rangeFloat(0.0f, 6.2831853f);
            dir = {std::cos(a), 0.0f, std::sin(a)};
        } else {
            // A direction within the cone: all around at spread 1, along the axis at 0.
            glm::vec3 any(Random::rangeFloat(-1.0f, 1.0f), Random::rangeFloat(-1.0f, 1.0f),
                          Random::rangeFloat(-1.0f, 1.0f));
            // Too short a vector has no dependable direction to normalise.
            if (glm::length(any) < 1e-4f) any = axis;
            dir = glm::normalize(
                glm::mix(axis, glm::normalize(any), std::clamp(b.spread, 0.0f, 1.0f)));
            // At spread 0.5, a random direction exactly opposite the axis mixes to zero, and
            // normalising that gives NaN.
            if (!std::isfinite(dir.x)) dir = axis;
        }
        Particle p;
        p.position = b.position;
        p.velocity = dir * b.speed * Random::rangeFloat(0.5f, 1.0f);
        p.color = b.color;
        p.size = b.size;
        // The floor keeps life above zero, because glow() divides by it.
        p.life = std::max(b.life * Random::rangeFloat(0.7f, 1.0f), 1e-3f);
        p.gravity = b.gravity;
        p.drag = b.drag;
        emit(p);
    }
}

glm::vec3 Particles::glow(const Particle& p) {
    float left = std::clamp(1.0f - p.age / p.life, 0.0f, 1.0f);
    return p.color * left;
}

void Particles::frameUpdate(float dt) {
    if (dt <= 0.0f) return;
    for (Particle& p : particles_) {
        p.age += dt;
        // Drag 2 over 0.1 seconds keeps 0.8 of the velocity; the clamp stops a long frame from
        // reversing it. The position then moves by the updated velocity.
        p.velocity *= std::max(0.0f, 1.0f - p.drag * dt);
        p.velocity.y -= p.gravity * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());
    // Removal can leave the index past the end, so it is wrapped; an empty pool would make the
    // modulo divide by zero.
    oldest_ = particles_.empty() ? 0 : oldest_ % particles_.size();
}
