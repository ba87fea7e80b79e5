/*
 * Turns changes in the Maze's health into a red screen rim and a camera shake. Each update
 * compares the health with the last frame's to spot a blow, fades the flash, then writes the
 * stronger of flash and heartbeat to the scene's vignette. Without a Maze on the same object it
 * does nothing.
 */
#include "level/HurtFeedback.h"

#include <algorithm>
#include <cmath>

#include "level/Maze.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/ScreenEffects.h"
#include "player/CameraClearance.h"

void HurtFeedback::start() {
    if (Maze* m = gameObject().getComponent<Maze>()) maze_ = Ref<Maze>(*m);
    camera_ = Ref<CameraClearance>(scene().findObjectOfType<CameraClearance>(true));
}

float HurtFeedback::pulseAt(float healthShare, float seconds) const {
    if (healthShare >= pulseBelow || pulseBelow <= 0.0f) return 0.0f;
    // At the default settings a share of 0.175 gives low 0.5, so 1.65 beats a second peaking at
    // 0.35.
    const float low = 1.0f - std::max(healthShare, 0.0f) / pulseBelow;  // 0 .. 1
    const float rate = pulsePerSecond * (1.0f + low);
    // A quick swell and a slower ebb, like a heartbeat.
    const float beat = std::pow(0.5f + 0.5f * std::sin(seconds * rate * 6.2831853f), 3.0f);
    return pulseVignette * (0.4f + 0.6f * low) * beat;
}

void HurtFeedback::update() {
    Maze* maze = maze_.get();
    if (!maze) return;
    const float dt = Time::deltaTime();
    clock_ += dt;
    // A blow, not the clock running out (which also takes the health to 0).
    if (lastHealth_ >= 0.0f && maze->health < lastHealth_ && maze->timePlay > 0.0f) {
        hurt_ = 1.0f;
        if (CameraClearance* c = camera_.get()) c->shake(shakeStrength);
    }
    // It starts at -1, so the first frame only records the health and can't count as a blow.
    lastHealth_ = maze->health;
    hurt_ = std::max(0.0f, hurt_ - dt / std::max(fadeSeconds, 1e-3f));

    const float full = maze->fullHealth();
    // With no full health to measure against, the share counts as full and nothing beats.
    const float share = full > 0.0f ? maze->health / full : 1.0f;
    const bool beating = maze->PlayingGame && maze->health > 0.0f;
    ScreenEffects& screen = ScreenEffects::of(scene());
    screen.vignetteColor = color;
    screen.vignette = std::max(hurt_ * hurtVignette, beating ? pulseAt(share, clock_) : 0.0f);
}
