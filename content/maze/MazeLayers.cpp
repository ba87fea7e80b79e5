#include "content/maze/MazeLayers.h"

#include "platform/core/Layers.h"
#include "platform/physics/Physics.h"

namespace mazelayers {
void configure() {
    Layers::setName(kPlayer, "Player");
    Layers::setName(kWalls, "Walls");
    Layers::setName(kMonsters, "Monsters");
    Layers::setName(kPickups, "Pickups");
    // Monsters walk the navigation mesh and strike by distance; they neither shove the
    // player nor each other. Pickups only need the player.
    Physics::setLayerCollision(kPlayer, kMonsters, false);
    Physics::setLayerCollision(kMonsters, kMonsters, false);
    Physics::setLayerCollision(kMonsters, kPickups, false);
    Physics::setLayerCollision(kPickups, kPickups, false);
}
}  // namespace mazelayers
