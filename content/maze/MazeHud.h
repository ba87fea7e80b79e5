#pragma once
// The maze level's interface: the preview panel, the play labels and buttons, the joystick
// and fire button, and the end panels, wired into the level controller.
class JoyButton;
class Joystick;
class Maze;
class Scene;

namespace mazecontent {
struct MazeHud {
    Joystick* joystick = nullptr;
    JoyButton* fire = nullptr;
};

MazeHud buildHud(Scene& scene, Maze& maze);
// The pause button (top right) and the pause card over everything; call once the shop
// exists (it keeps time stopped beneath the card).
void buildPause(Scene& scene, Maze& maze);
}  // namespace mazecontent
