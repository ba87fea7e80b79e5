/*
 * Finds the maze once at start; without one the pickup still disappears, adding nothing.
 */
#include "enemies/ThemTime.h"

#include "level/Maze.h"
#include "platform/core/Scene.h"

void ThemTime::start() {
    mz = Ref<Maze>(scene().findObjectOfType<Maze>());
}

void ThemTime::addThemTime() {
    if (Maze* m = mz.get()) m->timePlay += kSeconds;
    destroy(gameObject());
}
