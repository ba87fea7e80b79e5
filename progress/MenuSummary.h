#pragma once
// What the main menu tells the player about their game, from the saved keys every frame:
// what PLAY will start (level 1 of a new game, or the highest level reached), how far they
// have come, and for a new player what to do.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Label;

class MenuSummary : public Component {
public:
    Ref<Label> playsLevel;      // under PLAY: "LEVEL 7", "NEW GAME: LEVEL 1", "NEEDS A HEART"
    Ref<Label> progressLine;    // "Level 7 of 48 reached"
    Ref<GameObject> newPlayer;  // shown until the profile exists: how to play
    Ref<GameObject> returning;  // shown once it does

    void update() override;

    // The level PLAY starts now, as the main menu's start button chooses it: 1 on a new
    // game, else the highest level reached.
    static int levelPlayStarts();
    static std::string playCaption();
    static std::string progressText();
};
