/*
 * Finds the maze once at start; without one the pickup disappears and heals nothing.
 */
#include "enemies/Themmau.h"

#include "level/Maze.h"
#include "platform/core/Scene.h"

void Themmau::start() {
    mz = Ref<Maze>(scene().findObjectOfType<Maze>());
}

void Themmau::addThemmau() {
    if (Maze* m = mz.get()) m->health += kHealth;
    destroy(gameObject());
}
