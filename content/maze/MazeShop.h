#pragma once
// The shop panel of the maze level: every item with its price and buy button, the counts
// the shop refreshes, the ownership objects that hide a bought gun's buy button, the
// message line and the close button. Starts hidden; the level's shop button opens it.
class GameObject;
class Maze;

namespace mazecontent {
void buildShop(GameObject& canvasRoot, Maze& maze);
}  // namespace mazecontent
