/*
 * Turns the stick values in Vinput and Hinput into eased movement and keeps track of what the
 * character stands on. Each frame update() passes the grounded state to the animator, then in Tank
 * mode TankUpdate() scales and eases the input and moveAndTurn() applies it in short steps. The
 * collision callbacks maintain m_collisions and m_isGrounded through addGround() and
 * removeGround(). start() has to run first, since it saves the speed TankUpdate() reads and looks
 * up the body and step length.
 */
#include "player/SimpleCharacterControl.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StateReport.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Prefs.h"
#include "player/Settle.h"
#include "vocab/SaveKeys.h"
#include "vocab/Tags.h"

namespace {
constexpr float kBaseSpeed = 2.0f;
constexpr float kSpeedPerPurchase = 0.2f;
constexpr float kGroundDot = 0.5f;  // normals steeper than 60 degrees from up are walls
}  // namespace

// Three purchases give 2.0 + 0.2 * 3 = 2.6 units per second.
float SimpleCharacterControl::startSpeed() {
    return kBaseSpeed + kSpeedPerPurchase * static_cast<float>(Prefs::getInt(savekey::kLevelspeed));
}

void SimpleCharacterControl::start() {
    // A level start keeps the speed bought in the shop rather than dropping back to 2.0.
    Prefs::setFloat(savekey::kMinspeed, startSpeed());
    winPanel = false;
    body_ = Ref<Rigidbody>(gameObject().getComponent<Rigidbody>());
    if (const auto* capsule = gameObject().getComponent<CapsuleCollider>()) {
        // The 0.01 floor keeps maxStep_ above zero, because moveAndTurn() divides by it; a radius
        // of 0.3 gives steps of 0.15.
        maxStep_ = std::max(capsule->radius * kStepOfRadius, 0.01f);
    }
}

void SimpleCharacterControl::update() {
    if (Animator* a = m_animator.get()) a->setBool("Grounded", m_isGrounded);
    switch (m_controlMode) {
        case ControlMode::Tank:
            TankUpdate();
            break;
        case ControlMode::Direct:
            break;
        default:
            Log::error("player", "Unsupported state", &gameObject());
            break;
    }
}

void SimpleCharacterControl::TankUpdate() {
    if (!canMove) {
        // Held still until the level is played: no move, no turn, no glide left over.
        m_currentV = m_currentH = 0.0f;
        return;
    }
    float v = Vinput;
    if (v < 0.0f) {
        v *= m_backwardRunScale;
        // The scaled value goes back into Vinput, so fresh input must arrive before the next call
        // or the factor applies twice: -1 becomes -0.66, then -0.4356.
        Vinput = v;
    } else if (Input::getKey("LeftShift")) {
        v *= m_walkScale;
        Vinput = v;
    }
    float dt = Time::deltaTime();
    // At 10 per second a 0.02 s frame closes 20% of the gap; from 0.1 s on, ease() clamps the
    // share and the goal is reached at once.
    m_currentV = settle::ease(m_currentV, v, dt * m_interpolation);
    m_currentH = settle::ease(m_currentH, Hinput, dt * m_interpolation);
    moveAndTurn(m_currentV * Prefs::getFloat(savekey::kMinspeed) * dt,
                m_currentH * m_turnSpeed * dt);
}

// Forward along the facing, then the turn, in as many equal steps as keep each move short.
void SimpleCharacterControl::moveAndTurn(float distance, float degrees) {
    // A distance of 0.4 with maxStep_ 0.15 gives ceil(2.67) = 3 steps; max() leaves one step at
    // zero distance, so turning on the spot still works.
    int steps = std::max(1, static_cast<int>(std::ceil(std::abs(distance) / maxStep_)));
    steps = std::min(steps, 1000);
    Transform& t = transform();
    Rigidbody* body = body_.get();
    for (int i = 0; i < steps; ++i) {
        // Position and facing are read again each step, so a move combined with a turn follows a
        // curve.
        glm::vec3 target = t.position() + t.forward() * (distance / static_cast<float>(steps));
        if (body) {
            body->movePosition(target);
        } else {
            t.setPosition(target);
        }
        t.rotate({0.0f, degrees / static_cast<float>(steps), 0.0f});
    }
}

bool SimpleCharacterControl::isGround(const ContactPoint& p) {
    return glm::dot(p.normal, glm::vec3(0, 1, 0)) > kGroundDot;
}

void SimpleCharacterControl::addGround(Collider* c) {
    if (std::none_of(m_collisions.begin(), m_collisions.end(),
                     [c](const Ref<Collider>& r) { return r.get() == c; })) {
        m_collisions.emplace_back(c);
    }
}

void SimpleCharacterControl::removeGround(Collider* c) {
    // Dead references go too, so a destroyed collider can't keep the character grounded;
    // m_isGrounded clears only when no ground is left.
    std::erase_if(m_collisions, [c](const Ref<Collider>& r) { return r.get() == c || !r; });
    if (m_collisions.empty()) m_isGrounded = false;
}

void SimpleCharacterControl::onCollisionEnter(const Collision& collision) {
    for (const ContactPoint& p : collision.contacts) {
        if (!isGround(p)) continue;
        addGround(collision.collider);
        m_isGrounded = true;
    }
    // Touching the exit counts from any side, whatever the contact normal.
    if (collision.collider && collision.collider->gameObject().tag() == tag::kKhobau)
        winPanel = true;
}

void SimpleCharacterControl::onCollisionStay(const Collision& collision) {
    bool ground = std::any_of(collision.contacts.begin(), collision.contacts.end(), isGround);
    if (ground) {
        m_isGrounded = true;
        addGround(collision.collider);
        return;
    }
    // A collider still touched, but no longer with a ground-like normal, stops counting as ground.
    removeGround(collision.collider);
}

void SimpleCharacterControl::onCollisionExit(const Collision& collision) {
    removeGround(collision.collider);
}

void SimpleCharacterControl::reportState(StateReport& report) const {
    ReportSection& s = report.section("SimpleCharacterControl");
    s.add("winPanel", winPanel);
    s.add("m_isGrounded", m_isGrounded);
    glm::vec3 p = transform().position();
    s.add("x", p.x);
    s.add("y", p.y);
    s.add("z", p.z);
}
