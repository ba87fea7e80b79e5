#pragma once
// The fighting half of the autopilot: with its best gun in hand (the launcher against two
// or more monsters ahead or one close, else the laser, the rifle or the pistol, the first
// owned and loaded; chosen by their buttons), it presses the fire button whenever the guns'
// shot ray would hit a monster (the laser is held while it would), and while it walks a
// straight stretch it turns toward the nearest monster it can see in its way (ahead, within
// the shot's reach) and keeps walking; at corners the drive keeps the joystick. Monsters
// behind are outrun rather than fought; one it still cannot hit once faced it leaves to the
// drive, and it gives up on one it has faced too long, so the clock is not spent fighting.
// Input goes only through the on-screen controls, as a player's would.
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Ref.h"

class GameObject;
class Scene;

class AutopilotGunner {
public:
    static constexpr int kPointerId = 97;           // its own finger, free of the autopilot's taps
    static constexpr float kEngageDistance = 8.0f;  // well within the aim assist's reach
    static constexpr float kCloseDistance = 4.0f;   // one this near is worth a launcher round
    static constexpr float kAheadDegrees = 30.0f;   // "in its way": within this of the heading
    static constexpr double kMaxEngageSeconds = 2.0;  // then it is ignored for a while
    static constexpr double kIgnoreSeconds = 4.0;

    // One frame of play: fires when the ray would hit, and returns the joystick value to use,
    // the drive's own (drive) while no monster is in the way.
    glm::vec2 step(Scene& scene, GameObject& player, glm::vec2 drive);
    void reset();

    int shotsTaken() const { return shots_; }

private:
    const char* wantedGun(Scene& scene, GameObject& player) const;
    float sightOf(GameObject& player, GameObject& monster, float reach) const;
    int monstersAhead(Scene& scene, GameObject& player, float reach) const;
    GameObject* pickTarget(Scene& scene, GameObject& player) const;
    bool ignored(const GameObject* monster) const;
    bool rayHitsMonster(Scene& scene) const;
    void pressFire(Scene& scene, bool wanted);
    bool chooseGun(Scene& scene, GameObject& player);

    const char* inHand_ = nullptr;    // the gun button last pressed
    const char* choosing_ = nullptr;  // a gun button held down this frame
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
