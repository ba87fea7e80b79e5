#pragma once
// The maze level's object layers (vocab/GameLayers.h): names them and sets which of them
// touch each other.
namespace mazelayers {
void configure();
}  // namespace mazelayers
