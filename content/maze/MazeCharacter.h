#pragma once
// The maze character and the follow camera behind it.
class GameObject;
class Joystick;
class Scene;

namespace mazecontent {
// The player's character in the entrance cell, facing into the maze, with its flashlight
// (tag "denpin") and torch; returns it.
GameObject& buildCharacter(Scene& scene, Joystick& joystick);
// The follow camera (tag "MainCamera") behind and above the character.
GameObject& buildFollowCamera(Scene& scene, GameObject& character);
// The overview camera shown full screen during the preview.
GameObject& buildOverviewCamera(Scene& scene);
// The daylight of the preview.
GameObject& buildDaylight(Scene& scene);
}  // namespace mazecontent
