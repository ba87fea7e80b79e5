#pragma once
// The maze player's guns and everything the player uses them through: the weapon selector
// with its four guns in the character's hand (aimed by the follow camera), their flashes,
// effects and sounds, the gun buttons, the reticle, the information panel, the heart
// offers and the shop (MazeInfoPanel, MazeShop).
class Maze;
class Scene;

namespace mazecontent {
// Call once the character, the follow camera (tag "MainCamera") and the level's HUD (its
// fire button) exist.
void buildWeapons(Scene& scene, Maze& maze);
}  // namespace mazecontent
