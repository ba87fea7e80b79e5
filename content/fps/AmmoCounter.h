#pragma once
// The range's rounds counter in the interface's counter chip (the bullets icon and a bold
// value, as the menus and the shop count gold and diamonds): the gun in hand writes its
// rounds into the 3D label of the object named "HUD_bullets", which the range keeps switched
// off, and this shows that text in the chip. The chip hides while there is nothing to show
// (before the first gun is out).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Label;
class WorldLabel;

class AmmoCounter : public Component {
public:
    Ref<WorldLabel> source;  // the gun's label
    Ref<Label> value;        // the chip's value
    Ref<GameObject> chip;

    void lateUpdate() override;
};
