#pragma once
// The maze level's object layers. The navigation surface collects layer 0 only: floors and,
// after the level setup's layer pass, the standing walls.
namespace mazelayers {
constexpr int kNavigable = 0;
constexpr int kPlayer = 8;
constexpr int kWalls = 9;  // the wall template's own layer (removed walls keep it)
constexpr int kMonsters = 10;
constexpr int kPickups = 11;

// Names the layers and sets which of them touch each other.
void configure();
}  // namespace mazelayers
