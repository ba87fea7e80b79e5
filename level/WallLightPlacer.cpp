#include "level/WallLightPlacer.h"

#include <algorithm>
#include <vector>

#include "level/Maze.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "vocab/Tags.h"

void WallLightPlacer::start() {
    Maze* maze = scene().findObjectOfType<Maze>();
    if (!maze || !lamp) return;
    std::vector<GameObject*> walls;
    for (Transform* child : maze->transform().children()) {
        GameObject& o = child->gameObject();
        if (o.tag() == tag::kLevelPart && !o.isDestroyMarked()) walls.push_back(&o);
    }
    int cells = maze->rows() * maze->columns();
    int count = std::min<int>(static_cast<int>(walls.size()),
                              std::max(1, cells / std::max(1, cellsPerLamp)));
    for (int i = 0; i < count && !walls.empty(); ++i) {
        int pick = Random::rangeInt(0, static_cast<int>(walls.size()));
        GameObject* wall = walls[pick];
        walls.erase(walls.begin() + pick);
        // Lamps hang a little below the top of the wall, on whichever face the wall's
        // forward points to; a wall lamp lights both corridors well enough.
        glm::vec3 at = wall->transform().position() + wall->transform().forward() * 0.12f +
                       glm::vec3(0.0f, 0.45f, 0.0f);
        scene().instantiate(*lamp, at, wall->transform().rotation());
    }
}
