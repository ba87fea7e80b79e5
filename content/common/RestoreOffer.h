#pragma once
// The parts of the heart offers (the level's and the main menu's) that restore the hearts
// for diamonds: the offer's RESTORE button with its price, and the confirmation card's
// question, the diamonds held and the message line.
#include <functional>

class GameObject;
class Label;

namespace restoreoffer {
// The RESTORE button at the bottom left of the offer's card, its price on it; press opens
// the confirmation.
GameObject& button(GameObject& offerCard, std::function<void()> press);
// The confirmation card's question and, under it, the diamonds the player holds; returns its
// message line (empty until diamonds are short), which takes the held line's place.
Label& question(GameObject& confirmCard);
}  // namespace restoreoffer
