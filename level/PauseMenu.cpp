#include "level/PauseMenu.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/StateReport.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "vocab/Scenes.h"

void PauseMenu::start() {
    setCard(false);
}

void PauseMenu::update() {
    if (Input::applicationPaused()) {
        pauseGame();
    } else if (Input::getKeyDown("Escape") || Input::getKeyDown("Back")) {
        if (paused_) {
            resumeGame();
        } else {
            pauseGame();
        }
    }
    // Held while the card is up, whatever else sets the scale.
    if (paused_ && Time::timeScale() != 0.0f) Time::setTimeScale(0.0f);
}

void PauseMenu::pauseGame() {
    paused_ = true;
    Time::setTimeScale(0.0f);
    setCard(true);
}

void PauseMenu::resumeGame() {
    if (!paused_) return;
    paused_ = false;
    setCard(false);
    // The shop, if it is still open beneath the card, keeps the level stopped itself.
    bool shopOpen = holdsTime && holdsTime->activeInHierarchy();
    Time::setTimeScale(shopOpen ? 0.0f : 1.0f);
}

void PauseMenu::pauseHome() {
    paused_ = false;
    Time::setTimeScale(1.0f);  // the menu runs at the normal pace
    Application::loadScene(scene::kMenuScreen);
}

void PauseMenu::pauseQuit() {
    Application::quit();
}

void PauseMenu::setCard(bool shown) {
    if (GameObject* c = card.get()) c->setActive(shown);
}

void PauseMenu::reportState(StateReport& report) const {
    report.section("PauseMenu").add("paused", paused_);
}
