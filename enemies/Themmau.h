#pragma once
// Pickup: adds 50 to the player's health (no cap).
#include "enemies/Pickup.h"
#include "platform/core/Ref.h"

class Maze;

class Themmau : public Pickup {
public:
    static constexpr float kHealth = 50.0f;
    void start() override;
    void addThemmau();

protected:
    void take() override { addThemmau(); }

private:
    Ref<Maze> mz;
};
