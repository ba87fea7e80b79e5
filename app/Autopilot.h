#pragma once
// Plays the maze level as a player would, only through the on-screen controls: it taps the
// preview's play button, plans a route to the exit marker on the navigation mesh, turns the
// joystick toward the next corner and pushes forward, backing off when it is stuck. For
// play tests and benchmarks (--autopilot). Once the level is won or lost it ends the run.
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/AutopilotGunner.h"
#include "app/ButtonFinger.h"
#include "platform/core/EngineModule.h"
#include "platform/core/Ref.h"

class Maze;
class Joystick;
class SimpleCharacterControl;

class Autopilot : public EngineModule {
public:
    // Injects this frame's taps (after the window's event pump cleared the last frame's).
    void pollEvents() override;
    void sceneLoaded(Scene& scene) override;

    bool reachedExit() const { return reachedExit_; }
    // Whether the end of a level ends the run (the campaign goes on from the end panels).
    void setEndsRun(bool ends) { endsRun_ = ends; }

    // The joystick value that turns a tank heading toward a target direction (both on the
    // ground plane): x turns, y drives once the heading is near enough.
    static glm::vec2 steer(const glm::vec3& forward, const glm::vec3& toTarget);

private:
    void drive(Scene& scene, Maze& maze, Joystick& joystick);
    void replan(Scene& scene, const glm::vec3& from, const glm::vec3& to);
    bool stuck(const glm::vec3& position);

    ButtonFinger finger_{98};  // never the mouse (0) or a finger (1..)
    std::vector<glm::vec3> route_;
    size_t nextCorner_ = 0;
    double lastPlan_ = -100.0;
    double lastProgress_ = 0.0;
    glm::vec3 progressMark_{0.0f};
    double reverseUntil_ = -1.0;
    bool reachedExit_ = false;
    bool endsRun_ = true;
    int framesOver_ = 0;
    AutopilotGunner gunner_;
    Ref<Maze> maze_;  // the level's, found when its scene comes in
    Ref<Joystick> joystick_;
    Ref<SimpleCharacterControl> character_;
};
