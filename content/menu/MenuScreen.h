#pragma once
// The main menu scene: title, start and continue buttons, the hearts, gold and diamond
// counters, the shop, quit and sound settings buttons, the heart offer and its panels, the
// sound settings card, and the loading panel with its progress slider.
class Scene;

namespace menucontent {
void buildMenuScreen(Scene& scene);
}  // namespace menucontent
