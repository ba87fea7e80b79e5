/*
 * Moves the body by writing its transform from Hinput and Vinput, and works out its speed, ground
 * contact and step sounds. TankUpdate eases the inputs, measures the speed and then moves and
 * turns; currentSpeed goes on to decide whether WalkingSound is heard, and turned_ stores the yaw
 * until takeTurn collects it. Ground is tracked twice: contacts set grounded, while the sounds use
 * a ray of their own.
 */
#include "fps/PlayerMovementScript.h"

#include <cmath>

#include "fps/FpsMath.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/StateReport.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "vocab/GameLayers.h"

namespace {
constexpr int kRunMode = 5;
constexpr int kWalkMode = 3;
constexpr float kGroundRayLength = 1.0f;
constexpr float kGroundAngleDegrees = 60.0f;
}  // namespace

void PlayerMovementScript::awake() {
    rb = Ref<Rigidbody>(gameObject().getComponent<Rigidbody>());
    if (Transform* cam = transform().find("Main Camera")) {
        cameraMain = Ref<GameObject>(&cam->gameObject());
        if (Transform* spawn = cam->find("BulletSpawn"))
            bulletSpawn = Ref<GameObject>(&spawn->gameObject());
    } else {
        Log::warning("fps", "the first-person body has no child \"Main Camera\"", &gameObject());
    }
    const int playerLayer = Layers::fromName(layer::kPlayerName);
    ignoreLayer = playerLayer >= 0 ? Layers::mask(playerLayer) : 0u;
}

void PlayerMovementScript::TankUpdate() {
    const float dt = Time::deltaTime();
    const bool walk = Input::getKey("LeftShift");
    float v = Vinput;
    if (v < 0.0f) {
        v *= walk ? m_backwardsWalkScale : m_backwardRunScale;
        // The scaled value replaces the input, so a fresh Vinput has to arrive before each call or
        // the scale is applied again.
        Vinput = v;
    } else if (walk) {
        v *= m_walkScale;
        Vinput = v;
    }
    m_currentV = fpsmath::lerp(m_currentV, v, dt * m_interpolation);
    m_currentH = fpsmath::lerp(m_currentH, Hinput, dt * m_interpolation);

    Transform& t = transform();
    // Measured before the move, so it compares where two successive calls began.
    measureSpeed(t.position(), dt);
    t.setPosition(t.position() + t.forward() * m_currentV * m_moveSpeed * dt);
    const float turn = m_currentH * m_turnSpeed * dt;
    t.rotate({0.0f, turn, 0.0f});
    turned_ += turn;
}

// Reading clears the sum, so each turn is handed out once; a second caller would take turns away
// from the look.
float PlayerMovementScript::takeTurn() {
    const float turn = turned_;
    turned_ = 0.0f;
    return turn;
}

// The first call has no earlier position and just records one, and a zero dt keeps the old speed.
// Height is ignored: 0.1 units across the ground in 0.02 s is 5.
void PlayerMovementScript::measureSpeed(const glm::vec3& at, float dt) {
    // The position now is where the physics step carried the last step's move: against a
    // wall that is short of it, or nothing at all.
    if (measured_ && dt > 0.0f) currentSpeed = glm::length(glm::vec2(at.x, at.z) - lastStep_) / dt;
    lastStep_ = {at.x, at.z};
    measured_ = true;
}

bool PlayerMovementScript::RayCastGrounded() const {
    RaycastHit hit;
    const Transform& t = transform();
    return Physics::raycast(t.position(), -t.up(), kGroundRayLength, hit,
                            Layers::kDefaultRaycastMask & ~ignoreLayer) &&
           hit.gameObject != nullptr;
}

void PlayerMovementScript::WalkingSound() {
    AudioSource* walkSound = _walkSound.get();
    AudioSource* runSound = _runSound.get();
    if (!walkSound || !runSound) {
        Log::warning("fps", "Missing walk and running sounds.", &gameObject());
        return;
    }
    if (RayCastGrounded() && currentSpeed > kMovingSpeed) {
        if (maxSpeed == kRunMode) {
            // The check keeps a sound that is already playing from restarting on each call.
            if (!runSound->isPlaying()) {
                walkSound->stop();
                runSound->play();
            }
        } else if (maxSpeed == kWalkMode) {
            if (!walkSound->isPlaying()) {
                walkSound->play();
                runSound->stop();
            }
        }
        return;
    }
    walkSound->stop();
    runSound->stop();
}

void PlayerMovementScript::onCollisionStay(const Collision& collision) {
    const float limit = std::cos(glm::radians(kGroundAngleDegrees));
    for (const ContactPoint& p : collision.contacts) {
        // The angle of the normal's (x, y) part with straight up.
        glm::vec2 n(p.normal.x, p.normal.y);
        float length = glm::length(n);
        // The limit is cos 60 = 0.5: a normal of (0.6, 0.8, 0) gives 0.8 and counts as ground. A
        // normal straight along z has no length here and is skipped, which avoids a division by
        // zero.
        if (length > 1e-6f && n.y / length > limit) grounded = true;
    }
}

void PlayerMovementScript::onCollisionExit(const Collision&) {
    // Leaving one collider clears the flag even if other ground is still touched; the next
    // onCollisionStay on that ground sets it again.
    grounded = false;
}

void PlayerMovementScript::reportState(StateReport& report) const {
    ReportSection& s = report.section("PlayerMovementScript");
    s.add("currentSpeed", currentSpeed);
    s.add("maxSpeed", maxSpeed);
    s.add("grounded", grounded);
    const glm::vec3 p = transform().position();
    s.add("x", p.x);
    s.add("z", p.z);
}
