/*
 * Runs a shared, read-only state machine by keeping the changing part outside it: one float per
 * parameter and one small record per layer, both in the order of the controller's own lists.
 * Setters resolve a name to an index and write a float; step then advances each layer's time,
 * tests its transitions against those floats and moves the layer when one passes. The queries and
 * pose work out their answers from the layer record on request.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    setController(std::move(controller));
}

// Both lists are rebuilt in the controller's order, because an index found in the controller is
// used directly on them; values and states set earlier are lost. A null controller leaves them
// empty, and lookups then find nothing. Parameters and layers must be added before this call,
// since the lists take their sizes here.
void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    layers_.clear();
    if (!controller_) return;
    for (const auto& p : controller_->parameters()) values_.push_back(p.defaultValue);
    for (const auto& l : controller_->layers())
        layers_.push_back({l->defaultState(), 0.0f, -1, 0.0f});
}

void Animator::warnOnce(std::string_view message) const {
    if (warned_.insert(std::string(message)).second) Log::warning("anim", message);
}

namespace {
const char* typeName(ParameterType t) {
    switch (t) {
        case ParameterType::Int:
            return "int";
        case ParameterType::Float:
            return "float";
        case ParameterType::Bool:
            return "bool";
        case ParameterType::Trigger:
            return "trigger";
    }
    return "?";
}
}  // namespace

// Index of a parameter of the given type, else -1 with a warning (once per name).
int Animator::parameter(std::string_view name, ParameterType type) const {
    int i = controller_ ? controller_->parameterIndex(name) : -1;
    if (i < 0) {
        warnOnce("animator has no parameter '" + std::string(name) + "'");
        return -1;
    }
    ParameterType actual = controller_->parameters()[static_cast<size_t>(i)].type;
    if (actual != type) {
        warnOnce("animator parameter '" + std::string(name) + "' is a " + typeName(actual) +
                 ", not a " + typeName(type));
        return -1;
    }
    return i;
}

// Every parameter type shares one float array. Integers up to 16777216 in magnitude come back
// exact; larger ones may be rounded.
void Animator::setInteger(std::string_view name, int value) {
    if (int i = parameter(name, ParameterType::Int); i >= 0)
        values_[static_cast<size_t>(i)] = static_cast<float>(value);
}
int Animator::getInteger(std::string_view name) const {
    int i = parameter(name, ParameterType::Int);
    return i < 0 ? 0 : static_cast<int>(values_[static_cast<size_t>(i)]);
}
void Animator::setFloat(std::string_view name, float value) {
    if (int i = parameter(name, ParameterType::Float); i >= 0)
        values_[static_cast<size_t>(i)] = value;
}
float Animator::getFloat(std::string_view name) const {
    int i = parameter(name, ParameterType::Float);
    return i < 0 ? 0.0f : values_[static_cast<size_t>(i)];
}
void Animator::setBool(std::string_view name, bool value) {
    if (int i = parameter(name, ParameterType::Bool); i >= 0)
        values_[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
}
bool Animator::getBool(std::string_view name) const {
    int i = parameter(name, ParameterType::Bool);
    return i >= 0 && values_[static_cast<size_t>(i)] != 0.0f;
}
void Animator::setTrigger(std::string_view name) {
    if (int i = parameter(name, ParameterType::Trigger); i >= 0)
        values_[static_cast<size_t>(i)] = 1.0f;
}
void Animator::resetTrigger(std::string_view name) {
    if (int i = parameter(name, ParameterType::Trigger); i >= 0)
        values_[static_cast<size_t>(i)] = 0.0f;
}

// Null also for a layer with no states, so a caller holding a non-null result can index states()
// with the layer's current state.
const AnimatorLayer* Animator::layer(int index) const {
    if (!controller_ || index < 0 || index >= static_cast<int>(layers_.size())) return nullptr;
    const AnimatorLayer* l = controller_->layers()[static_cast<size_t>(index)].get();
    return l->states().empty() ? nullptr : l;
}

std::string_view Animator::currentStateName(int index) const {
    const AnimatorLayer* l = layer(index);
    return l ? std::string_view(
                   l->states()[static_cast<size_t>(layers_[static_cast<size_t>(index)].state)].name)
             : std::string_view();
}

// The layer is checked first because an unknown layer gives an empty name, which would otherwise
// equal an empty argument.
bool Animator::isInState(std::string_view name, int index) const {
    return layer(index) && currentStateName(index) == name;
}

float Animator::timeInState(int index) const {
    return layer(index) ? layers_[static_cast<size_t>(index)].time : 0.0f;
}

float Animator::normalizedTime(int index) const {
    const AnimatorLayer* l = layer(index);
    if (!l) return 0.0f;
    const LayerState& ls = layers_[static_cast<size_t>(index)];
    float duration = l->states()[static_cast<size_t>(ls.state)].duration;
    // A state without a positive duration counts as one finished play. This avoids a division by
    // zero and agrees with the exit time test in canFire.
    return duration > 0.0f ? ls.time / duration : 1.0f;
}

AnimatorPose Animator::pose(int index) const {
    AnimatorPose p;
    const AnimatorLayer* l = layer(index);
    if (!l) return p;
    const LayerState& ls = layers_[static_cast<size_t>(index)];
    const AnimatorState& s = l->states()[static_cast<size_t>(ls.state)];
    p.state = s.name;
    p.time = ls.time;
    float n = normalizedTime(index);
    // At n = 2.5 a looping state gives 0.5 and a non-looping one stays at 1.
    p.normalizedTime = s.loop ? n - std::floor(n) : std::min(n, 1.0f);
    if (ls.previous >= 0) {
        p.previousState = l->states()[static_cast<size_t>(ls.previous)].name;
        // The time in the new state doubles as blend progress: 0.1 into a 0.4 blend gives 0.25.
        // That time is scaled by the speeds in step, so a faster state also blends faster.
        p.blend = ls.blendDuration > 0.0f ? std::min(ls.time / ls.blendDuration, 1.0f) : 1.0f;
    }
    return p;
}

void Animator::play(std::string_view state, int index) {
    const AnimatorLayer* l = layer(index);
    int target = l ? l->stateIndex(state) : -1;
    if (target < 0) {
        warnOnce("animator has no state '" + std::string(state) + "' on layer " +
                 std::to_string(index));
        return;
    }
    LayerState& ls = layers_[static_cast<size_t>(index)];
    // The right side is built before the assignment, so ls.state still names the old state here. A
    // blend length of 0 makes pose report the new state at full weight at once.
    ls = {target, 0.0f, ls.state, 0.0f};
}

bool Animator::holds(const TransitionCondition& c) const {
    int i = controller_->parameterIndex(c.parameter);
    if (i < 0) {
        warnOnce("animator transition tests unknown parameter '" + c.parameter + "'");
        return false;
    }
    ParameterType type = controller_->parameters()[static_cast<size_t>(i)].type;
    float v = values_[static_cast<size_t>(i)];
    // Modes are tied to types: Greater on a bool or If on a float is false whatever the value.
    bool flag = type == ParameterType::Bool || type == ParameterType::Trigger;
    switch (c.mode) {
        case Condition::Greater:
            return !flag && v > c.threshold;
        case Condition::Less:
            return !flag && v < c.threshold;
        case Condition::Equals:
            return !flag && v == c.threshold;
        case Condition::NotEqual:
            return !flag && v != c.threshold;
        case Condition::If:
            return flag && v != 0.0f;
        case Condition::IfNot:
            return flag && v == 0.0f;
    }
    return false;
}

bool Animator::canFire(const AnimatorLayer& l, const LayerState& ls,
                       const AnimatorTransition& t) const {
    if (t.from >= 0 && t.from != ls.state) return false;
    // Without this, an any-state transition whose conditions stay true would restart its own
    // target every step.
    if (t.from < 0 && t.to == ls.state && !t.canTransitionToSelf) return false;
    if (t.hasExitTime) {
        float duration = l.states()[static_cast<size_t>(ls.state)].duration;
        float n = duration > 0.0f ? ls.time / duration : 1.0f;
        if (n < t.exitTime) return false;
    }
    for (const auto& c : t.conditions) {
        if (!holds(c)) return false;
    }
    return true;
}

// Called only after canFire succeeded, so each condition's parameter is known to exist and needs
// no index check. Clearing triggers here means a layer evaluated later in the same step no longer
// sees them.
void Animator::fire(const AnimatorTransition& t, LayerState& ls) {
    for (const auto& c : t.conditions) {
        int i = controller_->parameterIndex(c.parameter);
        if (controller_->parameters()[static_cast<size_t>(i)].type == ParameterType::Trigger) {
            values_[static_cast<size_t>(i)] = 0.0f;
        }
    }
    ls = {t.to, 0.0f, ls.state, t.duration};
}

void Animator::step(float dt) {
    if (!controller_) return;
    for (size_t i = 0; i < layers_.size(); ++i) {
        const AnimatorLayer* l = layer(static_cast<int>(i));
        if (!l) continue;
        LayerState& ls = layers_[i];
        ls.time += dt * speed * l->states()[static_cast<size_t>(ls.state)].speed;
        const AnimatorTransition* chosen = nullptr;
        for (int pass = 0; pass < 2 && !chosen; ++pass) {
            for (const auto& t : l->transitions()) {
                if ((pass == 0) != (t.from < 0)) continue;  // any-state transitions first
                if (canFire(*l, ls, t)) {
                    chosen = &t;
                    break;
                }
            }
        }
        // Firing waits until the search ends, so one step makes at most one move per layer. Time
        // past the exit point is dropped, since the target starts at 0.
        if (chosen) fire(*chosen, ls);
    }
}

void Animator::lateUpdate() {
    step(Time::deltaTime());
}
