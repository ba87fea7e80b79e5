#include "content/maze/MazeLayers.h"

#include "platform/core/Layers.h"
#include "platform/physics/Physics.h"
#include "vocab/GameLayers.h"

namespace mazelayers {
void configure() {
    Layers::setName(layer::kPlayer, layer::kPlayerName);
    Layers::setName(layer::kWalls, layer::kWallsName);
    Layers::setName(layer::kMonsters, layer::kMonstersName);
    Layers::setName(layer::kPickups, layer::kPickupsName);
    // Monsters walk the navigation mesh and strike by distance; they neither shove the
    // player nor each other. Pickups only need the player.
    Physics::setLayerCollision(layer::kPlayer, layer::kMonsters, false);
    Physics::setLayerCollision(layer::kMonsters, layer::kMonsters, false);
    Physics::setLayerCollision(layer::kMonsters, layer::kPickups, false);
    Physics::setLayerCollision(layer::kPickups, layer::kPickups, false);
}
}  // namespace mazelayers
