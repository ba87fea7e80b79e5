#pragma once
// On the loss panel: why the level was lost, with its picture: "Out of time" when the
// countdown ran out, "You were defeated" when the monsters took the last of the health.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Icon;
class Label;
class Maze;

class LoseReason : public Component {
public:
    Ref<Maze> maze;
    Ref<Label> text;
    Ref<Icon> picture;

    static constexpr const char* kOutOfTime = "Out of time";
    static constexpr const char* kDefeated = "You were defeated";
    static std::string reasonFor(const Maze& maze);

    void update() override;
};
