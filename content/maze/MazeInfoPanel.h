#pragma once
// The maze level's information panel (health bar, hearts, gold, diamonds, map views,
// battery, and the gun buttons with their rounds, upgrade levels and locks) and the heart
// offers: the offer to buy a heart, its need-gold notice and the confirmation panel.
class GameObject;
class Maze;
class SwitchGun;

namespace mazecontent {
// Laid out for a phone in landscape: what the player reads sits at the top and in the
// bottom centre, clear of the thumbs on the joystick (bottom left) and fire (bottom right).
void buildInfoPanel(GameObject& canvasRoot, Maze& maze, SwitchGun& selector);
void buildHeartOffers(GameObject& canvasRoot, Maze& maze);
}  // namespace mazecontent
