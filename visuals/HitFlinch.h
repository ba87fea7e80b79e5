#pragma once
// A figure that shows it was hit: its look flashes (every mesh under the pivot glows hitGlow
// for flashSeconds) and it is knocked back by knockDegrees away from the shot, tilting about
// its pivot (the foot), and rocks back upright in about recoverSeconds. Hits add up to at
// most maxTilt. The range's targets and the maze's monsters both flinch so.
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/MeshRenderer.h"

class HitFlinch : public Component {
public:
    Ref<GameObject> pivot;  // the part that tilts (the look, not the collider)
    glm::vec3 hitGlow{1.0f, 0.85f, 0.6f};
    float flashSeconds = 0.12f;
    float knockDegrees = 14.0f;
    float maxTilt = 35.0f;
    float recoverSeconds = 0.35f;

    // A shot going along direction (world) struck the figure.
    virtual void hit(const glm::vec3& direction);
    float tilt() const { return tilt_; }
    bool flashing() const { return flashLeft_ > 0.0f; }

    void update() override;

private:
    void setGlow(bool on);

    struct Lit {
        Ref<MeshRenderer> renderer;
        glm::vec3 emission;
    };
    std::vector<Lit> lit_;              // the looks as they were before the flash
    glm::vec3 axis_{1.0f, 0.0f, 0.0f};  // the tilt's axis in the figure's frame
    float tilt_ = 0.0f, tiltVelocity_ = 0.0f;
    float flashLeft_ = 0.0f;
};
