#include "content/maze/LoseReason.h"

#include "content/common/Icons.h"
#include "level/Maze.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Label.h"

std::string LoseReason::reasonFor(const Maze& maze) {
    // Running out of time zeroes the countdown (and the health with it); a defeat leaves the
    // countdown where it stood.
    return maze.timePlay <= 0.0f ? kOutOfTime : kDefeated;
}

void LoseReason::update() {
    const Maze* m = maze.get();
    if (!m) return;
    bool outOfTime = m->timePlay <= 0.0f;
    if (Label* l = text.get()) l->setText(reasonFor(*m));
    if (Icon* i = picture.get()) i->icon = outOfTime ? &icons::clock() : &icons::skull();
}
