#pragma once
// A straight beam between two world points, drawn as a thin box stretched between them by
// the mesh renderer on the same object. Hidden until shown; points keep their values while
// hidden. Keep the object at the scene's root (its placement is written in world units).
#include <array>
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class MeshRenderer;

class BeamLine : public Component {
public:
    float width = 0.05f;  // world units, both cross axes

    void awake() override;
    void setPosition(int index, const glm::vec3& point);  // index 0 or 1
    glm::vec3 position(int index) const { return points_.at(static_cast<size_t>(index)); }
    void setShown(bool shown);
    bool shown() const { return shown_; }

private:
    void place();

    Ref<MeshRenderer> renderer_;
    std::array<glm::vec3, 2> points_{glm::vec3(0.0f), glm::vec3(0.0f)};
    bool shown_ = false;
};
