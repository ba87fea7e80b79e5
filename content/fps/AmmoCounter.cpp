/*
 * Polls the source label in each late update; a missing or empty source hides the chip and leaves
 * the value label's text untouched.
 */
#include "content/fps/AmmoCounter.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/WorldLabel.h"

void AmmoCounter::lateUpdate() {
    const WorldLabel* from = source.get();
    const bool some = from && !from->text.empty();
    if (GameObject* c = chip.get()) c->setActive(some);
    if (Label* v = value.get(); v && some) v->setText(from->text);
}
