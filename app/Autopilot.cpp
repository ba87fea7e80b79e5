/*
 * Turns the state of the maze into taps and joystick values, frame by frame. sceneLoaded has to
 * run first: it finds the maze, joystick and character that pollEvents reads and clears what the
 * last scene left. pollEvents lifts a pending tap, leaves the preview, waits out the end of the
 * level or hands over to drive. There a running reversal comes first, then the stuck test, then
 * the route, whose next corner steer turns into a stick value that the gunner may replace.
 */
#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "app/Heading.h"
#include "level/Maze.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/nav/NavWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiModule.h"
#include "player/SimpleCharacterControl.h"
#include "vocab/Tags.h"

namespace {
constexpr float kCornerReached = 0.45f;  // world units
constexpr double kReplanSeconds = 1.0;
constexpr double kStuckSeconds = 1.5;
constexpr float kStuckDistance = 0.25f;
constexpr double kReverseSeconds = 0.6;
constexpr float kSteerFullTurnDegrees = 35.0f;  // heading error that gives a full turn
constexpr float kDriveDegrees = 40.0f;          // drive forward within this heading error
constexpr int kFramesAfterEnd = 30;

glm::vec3 flat(glm::vec3 v) {
    v.y = 0.0f;
    return v;
}
}  // namespace

// The push fades as the heading error grows: 20 degrees gives x = 20/35 = 0.57 and y = 1 - 0.25 =
// 0.75. From 40 degrees on y is 0, so it turns on the spot.
glm::vec2 Autopilot::steer(const glm::vec3& forward, const glm::vec3& toTarget) {
    glm::vec3 f = flat(forward), t = flat(toTarget);
    if (glm::length(f) < 1e-4f || glm::length(t) < 1e-4f) return {0.0f, 0.0f};
    float angle = heading::signedAngle(f, t);
    float x = std::clamp(angle / kSteerFullTurnDegrees, -1.0f, 1.0f);
    float a = std::abs(angle);
    float y = a < kDriveDegrees ? 1.0f - 0.5f * a / kDriveDegrees : 0.0f;
    return {x, y};
}

void Autopilot::sceneLoaded(Scene& scene) {
    maze_ = Ref<Maze>(scene.findObjectOfType<Maze>());
    joystick_ = Ref<Joystick>(scene.findObjectOfType<Joystick>());
    character_ = Ref<SimpleCharacterControl>(scene.findObjectOfType<SimpleCharacterControl>());
    route_.clear();
    nextCorner_ = 0;
    lastPlan_ = -100.0;
    reverseUntil_ = -1.0;
    progressMark_ = glm::vec3(1e9f);  // the first frame of play counts as progress
    finger_.reset();
    reachedExit_ = false;
    framesOver_ = 0;
    gunner_.reset();
}

void Autopilot::pollEvents() {
    Engine* engine = Engine::current();
    Scene* scene = engine ? engine->scene() : nullptr;
    if (!scene) return;
    if (finger_.lift()) return;
    Maze* maze = maze_.get();
    Joystick* joystick = joystick_.get();
    if (!maze || !joystick) return;
    // The win shows in the frame the character touches the exit, when play has already ended.
    if (SimpleCharacterControl* c = character_.get()) reachedExit_ = reachedExit_ || c->winPanel;
    if (!maze->tatPanelbigen) {
        joystick->setInjected(glm::vec2(0.0f));
        finger_.tap(*scene, "clickPlayminiMap");
        return;
    }
    if (!maze->PlayingGame) {
        // The level is over: let the end panel show for a moment, then end the run.
        joystick->setInjected(glm::vec2(0.0f));
        // Tested for equality, so the quit is asked for once per loaded scene, on the 30th frame
        // counted here.
        if (++framesOver_ == kFramesAfterEnd && endsRun_) Application::quit();
        return;
    }
    drive(*scene, *maze, *joystick);
}

void Autopilot::replan(Scene& scene, const glm::vec3& from, const glm::vec3& to) {
    lastPlan_ = Time::time();
    NavWorld* nav = scene.findSystem<NavWorld>();
    // With no NavWorld the route is empty; drive then steers straight at the exit and plans again
    // on its next pass.
    route_ = nav ? nav->findPath(from, to) : std::vector<glm::vec3>{};
    nextCorner_ = 0;
}

bool Autopilot::stuck(const glm::vec3& position) {
    double now = Time::time();
    // Measured from a fixed mark, so slow movement counts once it adds up to more than 0.25, while
    // jitter around the mark does not.
    if (glm::length(flat(position - progressMark_)) > kStuckDistance) {
        progressMark_ = position;
        lastProgress_ = now;
        return false;
    }
    return now - lastProgress_ > kStuckSeconds;
}

void Autopilot::drive(Scene& scene, Maze& maze, Joystick& joystick) {
    GameObject* player = scene.findWithTag(tag::kPlayer);
    if (!player) return;
    Transform& t = player->transform();
    glm::vec3 position = t.position();
    float s = maze.cellSize();
    // Rows run toward negative z: a cell size of 4 with 10 columns and 8 rows gives (36, 0, -28).
    glm::vec3 exit(s * (maze.columns() - 1), 0.0f, -s * (maze.rows() - 1));
    double now = Time::time();
    if (now < reverseUntil_) {
        joystick.setInjected(gunner_.step(scene, *player, glm::vec2(0.6f, -1.0f)));
        return;
    }
    if (stuck(position)) {
        reverseUntil_ = now + kReverseSeconds;
        // Dated to the end of the reversal, or the stuck test would fire again as soon as it is
        // over. Stuck at 10.0 s, it reverses until 10.6 and can next count as stuck after 12.1.
        lastProgress_ = now + kReverseSeconds;
        lastPlan_ = -100.0;
        return;
    }
    if (route_.empty() || now - lastPlan_ > kReplanSeconds) replan(scene, position, exit);
    // A loop, so corners lying close together are passed in one frame.
    while (nextCorner_ < route_.size() &&
           glm::length(flat(route_[nextCorner_] - position)) < kCornerReached) {
        ++nextCorner_;
    }
    glm::vec3 target = nextCorner_ < route_.size() ? route_[nextCorner_] : exit;
    glm::vec2 own = steer(t.forward(), target - position);
    glm::vec2 stick = gunner_.step(scene, *player, own);
    if (stick != own) lastProgress_ = now;  // turning to fight is not being stuck
    joystick.setInjected(stick);
}
