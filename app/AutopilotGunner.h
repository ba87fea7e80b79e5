#pragma once
// The fighting half of the autopilot: with the pistol in hand (chosen by its button at the
// start of play), it picks the nearest monster it can see within reach, turns the character
// toward it and taps the fire button whenever the shot ray (from the follow camera) would
// hit a monster. A monster too close and too low for the ray makes it back away. Input goes
// only through the on-screen controls, as a player's would.
#include <glm/glm.hpp>
#include <optional>

class GameObject;
class Scene;

class AutopilotGunner {
public:
    static constexpr int kPointerId = 97;  // its own finger, free of the autopilot's taps
    static constexpr float kEngageDistance = 7.0f;

    // One frame of play. Returns the joystick value while fighting (it replaces the drive's),
    // nothing while no monster needs attention.
    std::optional<glm::vec2> step(Scene& scene, GameObject& player);
    void reset();

    int shotsTaken() const { return shots_; }

private:
    GameObject* pickTarget(Scene& scene, GameObject& player) const;
    bool rayHitsMonster(Scene& scene) const;
    void pressFire(Scene& scene, bool wanted);
    bool tapPistol(Scene& scene);

    bool pistolChosen_ = false;
    bool pistolTapDown_ = false;
    bool fireDown_ = false;
    glm::vec2 firePoint_{0.0f};
    int shots_ = 0;
    int debugFrame_ = 0;
};
