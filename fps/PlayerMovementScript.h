#pragma once
// The first-person body (tag "Player"): tank controls from the joystick bridge (Vinput drives
// along the facing, Hinput turns about the up axis), walking and running step sounds, and the
// speed mode maxSpeed that the gun switches between walking (3) and sprinting (5).
// Needs a Rigidbody on its object, a child "Main Camera" with a child "BulletSpawn", and a
// layer named "Player" (the ground ray ignores it).
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"

class PlayerMovementScript : public Component {
public:
    // Settings (the scene may change them).
    float m_moveSpeed = 2.0f;    // units per second at full forward input
    float m_turnSpeed = 200.0f;  // degrees per second at full turn input

    float Vinput = 0.0f;  // forward input, -1..1; the physics step writes its scaled value back
    float Hinput = 0.0f;  // turn input, -1..1
    bool winPanel = false;
    // Units per second the body actually moves across the ground (the distance the last
    // physics step carried it, so nothing while it pushes against a wall), refreshed every
    // physics step. Above kMovingSpeed counts as moving for the sounds, the head bob, the
    // hands and the crosshair.
    float currentSpeed = 0.0f;
    static constexpr float kMovingSpeed = 1.0f;
    Ref<GameObject> cameraMain;      // the child "Main Camera"
    float jumpForce = 500.0f;        // unused by the rig
    glm::vec3 cameraPosition{0.0f};  // the gun's sideways and vertical recoil offsets
    int maxSpeed = 5;                // speed mode: 3 walking, 5 sprinting (the gun writes it)
    float deaccelerationSpeed = 15.0f;
    float accelerationSpeed = 50000.0f;
    bool grounded = false;
    Ref<GameObject> bulletSpawn;             // the child "BulletSpawn" of the camera
    Ref<AudioSource> _freakingZombiesSound;  // played by the gun when a reload completes
    Ref<AudioSource> _hitSound;
    Ref<AudioSource> _walkSound;
    Ref<AudioSource> _runSound;

    void awake() override;
    void fixedUpdate() override { TankUpdate(); }
    void update() override { WalkingSound(); }
    void onCollisionStay(const Collision& collision) override;
    void onCollisionExit(const Collision& collision) override;
    void reportState(StateReport& report) const override;

    void TankUpdate();
    void WalkingSound();
    // A ray of length 1 down from the body's origin, ignoring the "Player" layer.
    bool RayCastGrounded() const;

    // Degrees the tank controls turned the body since the last call (the look takes them).
    float takeTurn();
    float smoothedForward() const { return m_currentV; }
    float smoothedTurn() const { return m_currentH; }
    Rigidbody* body() const { return rb.get(); }

private:
    void measureSpeed(const glm::vec3& at, float dt);

    Ref<Rigidbody> rb;
    glm::vec2 lastStep_{0.0f};  // ground position (x, z) at the last physics step
    bool measured_ = false;
    float turned_ = 0.0f;
    float m_currentV = 0.0f;
    float m_currentH = 0.0f;
    float m_interpolation = 10.0f;
    float m_walkScale = 0.33f;
    float m_backwardsWalkScale = 0.16f;
    float m_backwardRunScale = 0.66f;
    std::uint32_t ignoreLayer = 0;
};
