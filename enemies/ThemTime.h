#pragma once
// Pickup: adds five seconds to the level's countdown.
#include "enemies/Pickup.h"
#include "platform/core/Ref.h"

class Maze;

class ThemTime : public Pickup {
public:
    static constexpr float kSeconds = 5.0f;
    void start() override;
    void addThemTime();

protected:
    void take() override { addThemTime(); }

private:
    Ref<Maze> mz;
};
