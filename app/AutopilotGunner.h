#pragma once
// The fighting half of the autopilot: with the pistol in hand (chosen by its button at the
// start of play), it taps the fire button whenever the shot ray (from the follow camera)
// would hit a monster, and while it walks a straight stretch it turns toward the nearest
// monster it can see in its way (ahead, within the ray's reach) and keeps walking; at corners
// the drive keeps the joystick. Monsters behind are outrun rather than fought; one
// it cannot hit from where it stands (a slime too close and too low for the ray) it leaves to
// the drive, and it gives up on one it has faced too long, so the clock is not spent
// fighting. Input goes only through the on-screen controls, as a player's would.
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Ref.h"

class GameObject;
class Scene;

class AutopilotGunner {
public:
    static constexpr int kPointerId = 97;           // its own finger, free of the autopilot's taps
    static constexpr float kEngageDistance = 4.0f;  // about where the shot ray meets the floor
    static constexpr float kAheadDegrees = 30.0f;   // "in its way": within this of the heading
    static constexpr double kMaxEngageSeconds = 2.0;  // then it is ignored for a while
    static constexpr double kIgnoreSeconds = 4.0;

    // One frame of play: fires when the ray would hit, and returns the joystick value to use,
    // the drive's own (drive) while no monster is in the way.
    glm::vec2 step(Scene& scene, GameObject& player, glm::vec2 drive);
    void reset();

    int shotsTaken() const { return shots_; }

private:
    GameObject* pickTarget(Scene& scene, GameObject& player) const;
    bool ignored(const GameObject* monster) const;
    bool rayHitsMonster(Scene& scene) const;
    void pressFire(Scene& scene, bool wanted);
    bool tapPistol(Scene& scene);

    bool pistolChosen_ = false;
    bool pistolTapDown_ = false;
    bool fireDown_ = false;
    glm::vec2 firePoint_{0.0f};
    int shots_ = 0;
    Ref<GameObject> target_;
    double engagedSince_ = 0.0;
    struct Ignored {
        Ref<GameObject> monster;
        double until;
    };
    std::vector<Ignored> ignored_;
};
