#pragma once
// Short-lived point lights (a muzzle flash, a blast): each shines at its intensity when it
// starts and fades to nothing over its seconds, then is gone. The renderer lights surfaces
// with them as with any live point light (they share a draw's light slots, strongest
// first); at most kMaxFlashes at once, the oldest replaced past that.
//   LightFlashes::of(scene).flash({.position = muzzle, .color = {1.0f, 0.8f, 0.4f}});
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/SceneSystem.h"

class LightFlashes : public SceneSystem {
public:
    static constexpr size_t kMaxFlashes = 32;

    struct Flash {
        glm::vec3 position{0.0f};
        glm::vec3 color{1.0f, 0.85f, 0.6f};
        float range = 4.0f;
        float intensity = 2.0f;
        float seconds = 0.08f;
        float age = 0.0f;
    };

    explicit LightFlashes(Scene&) {}
    static LightFlashes& of(Scene& scene) { return scene.system<LightFlashes>(); }

    void flash(const Flash& f);
    const std::vector<Flash>& live() const { return flashes_; }
    // The intensity a flash shines with now.
    static float strength(const Flash& f);

    void frameUpdate(float dt) override;

private:
    std::vector<Flash> flashes_;
    size_t oldest_ = 0;
};
