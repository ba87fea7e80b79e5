/*
 * Counts down to the next footstep at a rate set by the character's walking input, in either
 * direction, and plays the source's clip when the countdown runs out.
 */
#include "player/Footsteps.h"

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "player/SimpleCharacterControl.h"

void Footsteps::start() {
    character_ = Ref<SimpleCharacterControl>(gameObject().getComponent<SimpleCharacterControl>());
}

void Footsteps::update() {
    SimpleCharacterControl* c = character_.get();
    AudioSource* source = step.get();
    if (!c || !source) return;
    float pace = std::abs(c->m_currentV);
    if (pace < minimumInput || !c->m_isGrounded) {
        untilNext_ = 0.0f;  // the first step comes as soon as it walks again
        return;
    }
    // Pace scales the countdown: at 0.5, a stride of 0.42 s lasts 0.84 s.
    untilNext_ -= Time::deltaTime() * pace;
    if (untilNext_ > 0.0f) return;
    source->playOneShot(source->clip);
    ++steps_;
    untilNext_ = strideSeconds;
}
