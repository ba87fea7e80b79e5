#pragma once
// The level's pause: its button, Escape and a phone's back gesture ("Back") stop the game
// (time scale 0) and show a card offering RESUME, HOME (the main menu) and QUIT. The app
// going to the background pauses it the same way, so the player comes back to the card, not
// to a running level. Escape or Back on the card resumes.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class PauseMenu : public Component {
public:
    Ref<GameObject> card;       // shown while paused (setting)
    Ref<GameObject> holdsTime;  // a panel that keeps time stopped while shown: the shop

    void start() override;
    void update() override;
    void reportState(StateReport& report) const override;

    // Button handlers.
    void pauseGame();
    void resumeGame();
    void pauseHome();
    void pauseQuit();

    bool paused() const { return paused_; }

private:
    void setCard(bool shown);

    bool paused_ = false;
};
