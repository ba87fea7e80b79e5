#pragma once
// Pieces shared by the main menu and the level select.
#include <string>

class Scene;

namespace menucontent {
// The screen's camera: it clears to the background colour and hears for the screen.
void camera(Scene& scene, const std::string& name);
}  // namespace menucontent
