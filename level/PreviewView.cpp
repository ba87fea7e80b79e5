/*
 * Switches the camera on its own object from the maze's tatPanelbigen flag, read again on each
 * update.
 */
#include "level/PreviewView.h"

#include "level/Maze.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

void PreviewView::start() {
    maze_ = Ref<Maze>(scene().findObjectOfType<Maze>());
}

void PreviewView::update() {
    Maze* maze = maze_.get();
    Camera* camera = gameObject().getComponent<Camera>();
    if (maze && camera) camera->setEnabled(!maze->tatPanelbigen);
}
