#pragma once
// Data handed to components with the physics and pointer callbacks.
#include <glm/glm.hpp>
#include <vector>

class Collider;
class GameObject;

struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // points away from the other collider, toward this object
    float separation = 0.0f;
};

// One side's view of a contact: the other collider and object, and every contact point.
struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    std::vector<ContactPoint> contacts;
};

// A pointer (the mouse or one touch finger) over the interface; position in screen pixels
// from the top-left corner.
struct PointerEvent {
    int pointerId = 0;
    glm::vec2 position{0.0f};
};
