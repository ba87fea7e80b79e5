#pragma once
// Pickup: adds 20 saved rifle rounds.
#include "enemies/Pickup.h"

class Themdanak : public Pickup {
public:
    static constexpr int kRounds = 20;

    void addThemdanak();

protected:
    void take() override { addThemdanak(); }
};
