#pragma once
// The shop panel of the maze level and the main menu: every item with its price and buy
// button, the counts the shop refreshes, the ownership objects that hide a bought gun's buy
// button, the message line and the close button. Built hidden; returns the panel's object
// (the one the screen's shop button shows and the shop's close hides).
class GameObject;

namespace mazecontent {
GameObject& buildShop(GameObject& canvasRoot);
}  // namespace mazecontent
