/*
 * Copies both joystick axes each frame into the SimpleCharacterControl found on the same object at
 * start, which scales and eases them. If either is missing, nothing is written and the previous
 * input stays in place.
 */
#include "player/Third3dcontrol.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Joystick.h"
#include "player/SimpleCharacterControl.h"
#include "vocab/Tags.h"

void Third3dcontrol::start() {
    control = Ref<SimpleCharacterControl>(gameObject().getComponent<SimpleCharacterControl>());
}

void Third3dcontrol::update() {
    SimpleCharacterControl* c = control.get();
    Joystick* j = LeftJoystick.get();
    if (!c || !j) return;
    c->Hinput = j->horizontal();
    c->Vinput = j->vertical();
}

void Third3dcontrol::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag() != tag::kGift) return;
    if (AudioSource* m = music.get()) m->play();
}
