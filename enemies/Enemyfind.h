#pragma once
// Sends its object's navigation agent toward the player reference every frame.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Enemyfind : public Component {
public:
    Ref<GameObject> player;

    void update() override;
};
