#pragma once
// The shared description of a state machine that Animator components run: named parameters
// (int, float, bool, trigger) with defaults, and layers of named states joined by
// transitions. Built in code once and shared by every animator that uses it:
//
//   auto c = std::make_shared<AnimatorController>();
//   c->addFloat("Speed");
//   c->addTrigger("Attack");
//   auto& base = c->addLayer("Base");
//   base.addState("Idle");
//   base.addState("Run");
//   base.addState("Attack", 0.6f, false);
//   base.addTransition("Idle", "Run").when("Speed", Condition::Greater, 0.1f);
//   base.addTransition("Run", "Idle").when("Speed", Condition::Less, 0.1f);
//   base.addAnyTransition("Attack").when("Attack");
//   base.addTransition("Attack", "Idle").afterExitTime(1.0f);
//
// Naming a state or parameter twice, or a transition to a state not yet added, throws
// std::invalid_argument (a mistake in the game's code). References returned by the add
// calls stay valid until the next add on the same layer.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class ParameterType { Int, Float, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Float;
    float defaultValue = 0.0f;  // ints and bools (0/1) stored as floats
};

// Greater/Less/Equals/NotEqual compare an int or float parameter with threshold; If/IfNot
// test a bool or a trigger (a trigger set is consumed by the transition that fires on it).
enum class Condition { Greater, Less, Equals, NotEqual, If, IfNot };

struct TransitionCondition {
    std::string parameter;
    Condition mode = Condition::If;
    float threshold = 0.0f;
};

struct AnimatorState {
    std::string name;
    float duration = 1.0f;  // seconds of one play: normalized time 1 is one play
    bool loop = true;
    float speed = 1.0f;
};

struct AnimatorTransition {
    int from = -1;  // state index; -1 = from any state
    int to = 0;
    std::vector<TransitionCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1.0f;             // normalized time of the source state it waits for
    float duration = 0.0f;             // seconds the blend from the old state lasts (a pose hint)
    bool canTransitionToSelf = false;  // only for any-state transitions

    AnimatorTransition& when(std::string parameter, Condition mode = Condition::If,
                             float threshold = 0.0f);
    AnimatorTransition& afterExitTime(float normalizedTime);
    AnimatorTransition& blend(float seconds);
};

class AnimatorLayer {
public:
    explicit AnimatorLayer(std::string name) : name_(std::move(name)) {}

    // The first state added is the default one unless setDefaultState names another.
    AnimatorState& addState(std::string name, float duration = 1.0f, bool loop = true);
    void setDefaultState(std::string_view name);
    AnimatorTransition& addTransition(std::string_view from, std::string_view to);
    AnimatorTransition& addAnyTransition(std::string_view to);

    const std::string& name() const { return name_; }
    int stateIndex(std::string_view name) const;  // -1 when absent
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }

private:
    int requireState(std::string_view name) const;
    std::string name_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    int defaultState_ = 0;
};

class AnimatorController {
public:
    void addInt(std::string name, int defaultValue = 0);
    void addFloat(std::string name, float defaultValue = 0.0f);
    void addBool(std::string name, bool defaultValue = false);
    void addTrigger(std::string name);
    AnimatorLayer& addLayer(std::string name);

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    int parameterIndex(std::string_view name) const;  // -1 when absent
    const std::vector<std::unique_ptr<AnimatorLayer>>& layers() const { return layers_; }

private:
    void add(std::string name, ParameterType type, float value);
    std::vector<AnimatorParameter> parameters_;
    std::vector<std::unique_ptr<AnimatorLayer>> layers_;
};
