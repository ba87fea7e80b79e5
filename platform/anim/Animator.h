#pragma once
// Runs an AnimatorController on an object: the parameter values, and per layer the current
// state and time in it. Transitions are evaluated once a frame in lateUpdate (after every
// component's update, so a trigger set this frame shows in this frame's pose): the layer's
// time advances by the scaled frame time times the state's speed, then the first transition
// whose conditions hold (any-state transitions first, then the current state's, each in the
// order added; one per layer per frame) moves the layer to its target, time 0.
//
// Exit times compare the source state's normalized time (time in state / duration, not
// wrapped for looping states) with the transition's exitTime.
//
// Renderers pose models from pose(): the state's name and time (bobbing while idle, arm
// swing while running, squash on a strike) and the blend from the previous state.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"

struct AnimatorPose {
    std::string_view state;          // empty when the animator has no controller
    float time = 0.0f;               // scaled seconds in the state
    float normalizedTime = 0.0f;     // time / duration, wrapped to 0..1 for looping states
    std::string_view previousState;  // the state before the last transition (empty: none)
    float blend = 1.0f;              // 0 = all previous state, 1 = all current state
};

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }
    float speed = 1.0f;  // multiplies every layer's time

    // Parameters. Unknown names (or names of another type) log a warning once each and
    // read 0 / false.
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setTrigger(std::string_view name);  // stays set until a transition consumes it
    void resetTrigger(std::string_view name);

    // Layer queries (layer 0 by default). An unknown layer reads as empty.
    std::string_view currentStateName(int layer = 0) const;
    bool isInState(std::string_view name, int layer = 0) const;
    float normalizedTime(int layer = 0) const;  // not wrapped: 2.5 is halfway through play 3
    float timeInState(int layer = 0) const;
    AnimatorPose pose(int layer = 0) const;

    // Jumps a layer to a state at time 0 (no transition needed).
    void play(std::string_view state, int layer = 0);

    // Advances and evaluates transitions by dt scaled seconds (lateUpdate passes the frame's
    // deltaTime).
    void step(float dt);
    void lateUpdate() override;

private:
    struct LayerState {
        int state = 0;
        float time = 0.0f;
        int previous = -1;
        float blendDuration = 0.0f;
    };
    int parameter(std::string_view name, ParameterType type) const;
    bool holds(const TransitionCondition& c) const;
    bool canFire(const AnimatorLayer& layer, const LayerState& ls,
                 const AnimatorTransition& t) const;
    void fire(const AnimatorTransition& t, LayerState& ls);
    const AnimatorLayer* layer(int index) const;
    void warnOnce(std::string_view message) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;
    std::vector<LayerState> layers_;
    mutable std::set<std::string, std::less<>> warned_;
};
