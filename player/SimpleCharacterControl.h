#pragma once
// The maze character: tank controls (the joystick's vertical axis drives along the facing,
// the horizontal axis turns on the spot) at the saved speed "minspeed", ground tracking
// from contacts, and the win flag raised by touching the exit marker (tag "Khobau").
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Animator;
class Collider;
class Rigidbody;

enum class ControlMode { Tank = 0, Direct = 1 };

class SimpleCharacterControl : public Component {
public:
    float m_turnSpeed = 200.0f;  // degrees per second at full horizontal input
    Ref<Animator> m_animator;    // receives "Grounded"
    ControlMode m_controlMode = ControlMode::Direct;
    float m_currentV = 0.0f;           // smoothed forward input
    float m_currentH = 0.0f;           // smoothed turning input
    bool winPanel = false;             // the character has touched the exit
    bool canMove = true;               // the level lets it move (false: it stands still)
    float m_interpolation = 10.0f;     // smoothing rate of both inputs, per second
    float m_walkScale = 0.33f;         // forward factor while Left Shift is held
    float m_backwardRunScale = 0.66f;  // factor on any backward input
    bool m_isGrounded = false;
    float Vinput = 0.0f;  // joystick vertical, forward positive
    float Hinput = 0.0f;  // joystick horizontal, right positive

    // The level sets this to start each character; the default matches a fresh profile
    // (2.0) plus the speed bought, 0.2 a purchase counted in "levelspeed".
    static float startSpeed();

    void start() override;
    void update() override;
    void onCollisionEnter(const Collision& collision) override;
    void onCollisionStay(const Collision& collision) override;
    void onCollisionExit(const Collision& collision) override;
    void reportState(StateReport& report) const override;

    void TankUpdate();
    const std::vector<Ref<Collider>>& groundColliders() const { return m_collisions; }

    // A frame's move is made in steps no longer than this fraction of the body's radius,
    // each swept against the walls, so they hold at any frame time and speed.
    static constexpr float kStepOfRadius = 0.5f;

private:
    static bool isGround(const ContactPoint& p);
    void moveAndTurn(float distance, float degrees);
    void addGround(Collider* c);
    void removeGround(Collider* c);

    std::vector<Ref<Collider>> m_collisions;  // the colliders that count as ground now
    Ref<Rigidbody> body_;
    float maxStep_ = 0.15f;
};
