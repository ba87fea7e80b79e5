/*
 * Finds the maze by tag in awake, then copies its tatPanelbigen flag to obj's active state on each
 * update.
 */
#include "level/Torch.h"

#include "level/Maze.h"
#include "platform/core/Scene.h"
#include "vocab/Tags.h"

void Torch::awake() {
    maze = Ref<GameObject>(scene().findWithTag(tag::kMaze));
}

void Torch::update() {
    GameObject* m = maze.get();
    Maze* controller = m ? m->getComponent<Maze>() : nullptr;
    GameObject* o = obj.get();
    if (!controller || !o) return;
    o->setActive(controller->tatPanelbigen);
}
