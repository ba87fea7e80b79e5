#pragma once
// The level-select scene: a title, one button per level reached (made by MNGSelectLevel from
// the level button template, arranged in a grid), a button back to the main menu and the
// loading panel with its progress slider.
class Scene;

namespace menucontent {
void buildSelectLevel(Scene& scene);
}  // namespace menucontent
