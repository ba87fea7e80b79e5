#pragma once
// The main menu's sound settings: a gear button beside QUIT that opens a card with the music
// and effects volumes (a slider a finger drags, and a step down and up each side) and the
// mute, every change saved at once (SoundSettingsPanel does the work).
class GameObject;
class SoundSettingsPanel;

namespace menucontent {
// The gear button, on the menu's safe root; it opens the card.
void settingsButton(GameObject& safe, SoundSettingsPanel& panel);
// The hidden card, on a canvas over the menu.
void soundCard(GameObject& root, SoundSettingsPanel& panel);
}  // namespace menucontent
