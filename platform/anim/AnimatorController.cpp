/*
 * Builds the fixed side of the animation state machine: layers hold states and transitions, and
 * the controller holds layers and parameters. State names are turned into list positions as
 * transitions are added, so a bad name fails at build time; condition parameters are the
 * exception, kept as names and looked up when tested. States, parameters and layers are only ever
 * appended, which keeps stored positions valid.
 */
#include "platform/anim/AnimatorController.h"

#include <stdexcept>

// Returns the transition itself so calls chain; each call adds one more condition that must hold.
AnimatorTransition& AnimatorTransition::when(std::string parameter, Condition mode,
                                             float threshold) {
    conditions.push_back({std::move(parameter), mode, threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::afterExitTime(float normalizedTime) {
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}

AnimatorTransition& AnimatorTransition::blend(float seconds) {
    duration = seconds;
    return *this;
}

AnimatorState& AnimatorLayer::addState(std::string name, float duration, bool loop) {
    if (stateIndex(name) >= 0) {
        throw std::invalid_argument("animator layer '" + name_ + "' already has a state '" + name +
                                    "'; give each state its own name");
    }
    // Speed starts at 1; the returned reference lets the caller change it.
    states_.push_back({std::move(name), duration, loop, 1.0f});
    return states_.back();
}

// Stores a position, so the state must exist already. Animators read it when they take the
// controller, and a later change does not move them.
void AnimatorLayer::setDefaultState(std::string_view name) {
    defaultState_ = requireState(name);
}

int AnimatorLayer::stateIndex(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorLayer::requireState(std::string_view name) const {
    int i = stateIndex(name);
    if (i < 0) {
        throw std::invalid_argument("animator layer '" + name_ + "' has no state '" +
                                    std::string(name) + "'; add the state before its transitions");
    }
    return i;
}

AnimatorTransition& AnimatorLayer::addTransition(std::string_view from, std::string_view to) {
    AnimatorTransition t;
    // Both names are resolved before the push, so a throw leaves the transition list unchanged.
    t.from = requireState(from);
    t.to = requireState(to);
    transitions_.push_back(std::move(t));
    return transitions_.back();
}

AnimatorTransition& AnimatorLayer::addAnyTransition(std::string_view to) {
    AnimatorTransition t;
    t.from = -1;
    t.to = requireState(to);
    transitions_.push_back(std::move(t));
    return transitions_.back();
}

void AnimatorController::add(std::string name, ParameterType type, float value) {
    if (parameterIndex(name) >= 0) {
        throw std::invalid_argument("animator parameter '" + name + "' is declared twice");
    }
    parameters_.push_back({std::move(name), type, value});
}

void AnimatorController::addInt(std::string name, int v) {
    add(std::move(name), ParameterType::Int, static_cast<float>(v));
}
void AnimatorController::addFloat(std::string name, float v) {
    add(std::move(name), ParameterType::Float, v);
}
void AnimatorController::addBool(std::string name, bool v) {
    add(std::move(name), ParameterType::Bool, v ? 1.0f : 0.0f);
}
void AnimatorController::addTrigger(std::string name) {
    add(std::move(name), ParameterType::Trigger, 0.0f);
}

AnimatorLayer& AnimatorController::addLayer(std::string name) {
    // Layers are held by pointer so that a layer reference stays valid when more layers are added.
    layers_.push_back(std::make_unique<AnimatorLayer>(std::move(name)));
    return *layers_.back();
}

int AnimatorController::parameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}
