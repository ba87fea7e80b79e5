#pragma once
// Moves its object over the scene's navigation mesh towards a destination, steering around
// other agents. The object's position is the agent's foot position plus baseOffset up; it is
// written every frame by the NavWorld. Setting the position from game code teleports the
// agent to the nearest point of the mesh.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/nav/NavWorld.h"

class NavAgent : public Component {
public:
    ~NavAgent() override;

    float speed = 3.5f;           // units per second
    float acceleration = 8.0f;    // units per second squared
    float angularSpeed = 120.0f;  // degrees per second, turning to face the way it moves
    float radius = 0.5f;
    float height = 2.0f;
    float stoppingDistance = 0.0f;  // stops this close to the destination
    float baseOffset = 0.0f;        // object position above the foot position
    bool updateRotation = true;

    // Asks for a route; false when there is no mesh yet or no mesh near the point. The
    // destination is kept either way and followed once a mesh is built.
    bool setDestination(const glm::vec3& destination);
    glm::vec3 destination() const { return destination_; }
    bool hasDestination() const { return hasDestination_; }
    void resetPath();  // forgets the destination and stands

    // A stopped agent stands still and keeps its destination; clearing the flag resumes.
    bool isStopped() const { return stopped_; }
    void setStopped(bool stopped) { stopped_ = stopped; }

    bool hasPath() const;
    // Along the route to the destination; 0 without one.
    float remainingDistance() const;
    glm::vec3 velocity() const;
    // Places the agent on the mesh at (the point nearest to) position.
    bool warp(const glm::vec3& position);
    bool isOnNavMesh() const { return index_ >= 0; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class NavWorld;
    NavWorld* world_ = nullptr;
    int index_ = -1;  // crowd slot while on the mesh
    glm::vec3 destination_{0.0f};
    bool hasDestination_ = false;
    bool stopped_ = false;
    bool arrived_ = false;
    glm::vec3 written_{0.0f};    // position last written to the transform
    glm::vec3 plannedTo_{0.0f};  // mesh point the last full route was planned to
};
