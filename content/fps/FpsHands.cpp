/*
 * Builds a single-layer state machine in which Idle and the aim pose are the resting states. Flags
 * start a reload or a melee swing from either of them; both run for their set time and end in
 * Idle, even when they began from the aim pose. A swing can break off a reload, but a reload
 * cannot break off a swing.
 */
#include "content/fps/FpsHands.h"

namespace fpscontent {
std::shared_ptr<const AnimatorController> handsController(float reloadSeconds) {
    auto c = std::make_shared<AnimatorController>();
    c->addFloat("walkSpeed");
    c->addBool("aiming");
    c->addInt("maxSpeed");
    c->addBool("reloading");
    c->addBool("meeleAttack");
    c->addBool("changingWeapon");
    auto& base = c->addLayer("Base");
    base.addState("Idle");
    base.addState("Player_Reload", reloadSeconds, false);
    base.addState("Character_Malee", kMeleeSwingSeconds, false);
    base.addState("Player_AImpose");
    base.addState("Put_Away", 0.8f, false);
    base.addTransition("Idle", "Put_Away").when("changingWeapon");
    base.addTransition("Idle", "Character_Malee").when("meeleAttack");
    base.addTransition("Idle", "Player_Reload").when("reloading");
    base.addTransition("Idle", "Player_AImpose").when("aiming");
    base.addTransition("Player_AImpose", "Character_Malee").when("meeleAttack");
    base.addTransition("Player_AImpose", "Player_Reload").when("reloading");
    base.addTransition("Player_AImpose", "Idle").when("aiming", Condition::IfNot);
    base.addTransition("Player_Reload", "Character_Malee").when("meeleAttack");
    // Exit time is a fraction of the state's length: with reloadSeconds at 2, the hands return
    // after 2 seconds.
    base.addTransition("Player_Reload", "Idle").afterExitTime(1.0f);
    base.addTransition("Character_Malee", "Idle").afterExitTime(1.0f);
    return c;
}
}  // namespace fpscontent
