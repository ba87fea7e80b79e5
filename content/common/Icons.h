#pragma once
// The game's icons, drawn from distance-field shapes (VectorIcon): made once, on first use,
// and shared by every screen. Each has a dark outline so it reads over the maze and over a
// card alike.
struct VectorIcon;

namespace icons {
const VectorIcon& heart();
const VectorIcon& gold();
const VectorIcon& diamond();
const VectorIcon& map();
const VectorIcon& battery();
const VectorIcon& pistol();
const VectorIcon& rifle();
const VectorIcon& launcher();
const VectorIcon& laser();
const VectorIcon& lock();
const VectorIcon& check();
const VectorIcon& arrow();  // points up: the hero's marker on the map
const VectorIcon& flag();   // the exit
const VectorIcon& play();
const VectorIcon& clock();
const VectorIcon& skull();
const VectorIcon& shield();
const VectorIcon& bolt();
const VectorIcon& bag();  // the shop
const VectorIcon& home();
const VectorIcon& retry();
const VectorIcon& close();
const VectorIcon& chevronLeft();
const VectorIcon& chevronRight();
const VectorIcon& star();
const VectorIcon& bullets();  // rounds of ammunition
const VectorIcon& pause();
const VectorIcon& gear();  // the settings
const VectorIcon& speed();
const VectorIcon& sound();  // a speaker sending out waves: the sound plays
const VectorIcon& muted();  // the speaker struck through: all sound is off
const VectorIcon& minus();  // a step down
const VectorIcon& plus();   // a step up
}  // namespace icons
