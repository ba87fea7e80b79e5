#pragma once
// The main menu scene: title, start and continue buttons, the hearts, gold and diamond
// counters, the shop and quit buttons, the heart offer and its panels, and the loading
// panel with its progress slider.
class Scene;

namespace menucontent {
void buildMenuScreen(Scene& scene);
}  // namespace menucontent
