#pragma once
// Shows its object (the torch near the player) only once the level is past its preview.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Torch : public Component {
public:
    Ref<GameObject> obj;

    void awake() override;
    void update() override;

private:
    Ref<GameObject> maze;
};
