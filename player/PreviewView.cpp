/*
 * Each frame sets its own camera's enabled state to the opposite of the maze's tatPanelbigen flag,
 * if both exist.
 */
#include "player/PreviewView.h"

#include "level/Maze.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

void PreviewView::update() {
    Maze* maze = scene().findObjectOfType<Maze>();
    Camera* camera = gameObject().getComponent<Camera>();
    if (maze && camera) camera->setEnabled(!maze->tatPanelbigen);
}
