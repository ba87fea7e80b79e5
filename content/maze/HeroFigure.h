#pragma once
// The maze hero's figure, built from primitives under the character and moved by a HeroPose.
class GameObject;

namespace mazecontent {
// Legs, a torso with a backpack whose light strip shows from behind, arms (the right one
// reaching to the gun in hand), a head under a bright helmet with a visor to the front.
void addHeroFigure(GameObject& character);
}  // namespace mazecontent
