#pragma once
// A light on its object: directional lights shine along the object's forward (+Z) axis
// everywhere; point lights reach `range` world units from the object; spot lights are point
// lights limited to a cone of `spotAngle` degrees (full angle) around forward. A light
// shines while its object is active in the hierarchy and the component is enabled.
#include <glm/glm.hpp>

#include "platform/core/Component.h"

enum class LightType { Directional, Point, Spot };

class Light : public Component {
public:
    Light() = default;
    explicit Light(LightType t) : type(t) {}

    LightType type = LightType::Point;
    glm::vec3 color{1.0f};
    float intensity = 1.0f;   // multiplies the colour
    float range = 10.0f;      // world units; point and spot only
    float spotAngle = 30.0f;  // degrees, full cone; spot only
    // A static light never moves or changes while it shines (a wall lamp): the renderer
    // bakes it into a light volume once instead of lighting each fragment with it every
    // frame. It lights surfaces by distance alone, not by which way they face. Changing
    // one anyway is correct but costs a new bake. Directional lights are never baked.
    bool isStatic = false;
    // A spot light that casts shadows (the flashlight): the strongest such spot lights
    // through a shadow map (SpotShadow.h), so what stands in its cone darkens what is behind.
    bool castsShadow = false;
};
