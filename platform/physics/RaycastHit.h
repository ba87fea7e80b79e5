#pragma once
// What a ray query hit.
#include <glm/glm.hpp>

class Collider;
class GameObject;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // surface normal at the hit, facing the ray's origin side
    float distance = 0.0f;   // from the ray's origin
    Collider* collider = nullptr;
    // The attached rigid body's object when the collider has one, else the collider's own.
    GameObject* gameObject = nullptr;
};
