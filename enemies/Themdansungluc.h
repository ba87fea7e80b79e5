#pragma once
// Pickup: adds 30 saved pistol rounds.
#include "enemies/Pickup.h"

class Themdansungluc : public Pickup {
public:
    static constexpr int kRounds = 30;

    void addThemdansungluc();

protected:
    void take() override { addThemdansungluc(); }
};
