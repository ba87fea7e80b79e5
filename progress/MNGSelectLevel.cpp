/*
 * Builds the level buttons from the saved progress and starts the maze for the one pressed.
 * MNGSelectLevel::start() gives each copy its level number, LevelButton::start() turns that into a
 * caption and finds the controller, and a press goes from clickButton() to playLevel(), which
 * saves the level and starts the loading routine.
 */
#include "progress/MNGSelectLevel.h"

#include <algorithm>
#include <memory>
#include <string>

#include "level/LevelRules.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/StateReport.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "vocab/SaveKeys.h"
#include "vocab/Scenes.h"

void MNGSelectLevel::start() {
    if (!buttonTemplate) {
        Log::error("menu", "the level select needs its button template", &gameObject());
        return;
    }
    // A highest level of 0 makes no buttons; 250 makes 200 and logs one warning.
    const int highest = LevelRules::saved(savekey::kLvcaonhat);
    for (int i = 1; i <= highest; ++i) {
        if (i > kMaxButtons) {
            Log::warning("menu",
                         "more levels saved than the screen shows; stopping at " +
                             std::to_string(kMaxButtons),
                         &gameObject());
            break;
        }
        GameObject& copy = scene().instantiate(*buttonTemplate);
        nbutton = Ref<GameObject>(copy);
        // The number must be in place before the copy's start() runs, because the caption is
        // written there once.
        if (LevelButton* lb = copy.getComponent<LevelButton>()) lb->levelbutton = i;
        // The automation and the press find the button by its level.
        if (Button* b = copy.getComponent<Button>()) b->argument = i;
        startRoutine(createButton(nbutton));
    }
}

Routine MNGSelectLevel::createButton(Ref<GameObject> nbt) {
    GameObject* container = canvas.get();
    if (GameObject* b = nbt.get(); b && container)
        b->transform().setParent(&container->transform(), false);
    co_await nextFrame();
}

Routine MNGSelectLevel::LoadAsynchoro(int sceneIndex) {
    std::shared_ptr<AsyncOperation> op = Application::loadSceneAsync(sceneIndex);
    loading_ = op != nullptr;  // an unknown index leaves the buttons working
    if (GameObject* panel = loadingScene.get()) panel->setActive(true);
    while (op && !op->isDone) {
        // The slider is full at a progress of 0.9; a progress of 0.6 shows as about 0.67.
        if (Slider* s = slider.get()) s->setValue(std::clamp(op->progress / 0.9f, 0.0f, 1.0f));
        co_await nextFrame();
    }
}

void MNGSelectLevel::playLevel(int level) {
    if (loading_) return;
    // Written before the load starts, so the key already holds the chosen level when the maze
    // scene comes up.
    Prefs::setInt(savekey::kLevelnow, level);
    startRoutine(LoadAsynchoro(scene::kMazeLevelIndex));
}

void MNGSelectLevel::reportState(StateReport& report) const {
    ReportSection& s = report.section("MNGSelectLevel");
    int buttons = 0;
    // Counts every child of the container, so anything else placed there is included.
    if (GameObject* c = canvas.get()) buttons = static_cast<int>(c->transform().children().size());
    s.add("buttons", buttons);
    s.add("loadingScene", loadingScene && loadingScene->activeInHierarchy());
}

void LevelButton::start() {
    if (Label* l = text.get()) l->setText(std::to_string(levelbutton));
    if (MNGSelectLevel* m = scene().findObjectOfType<MNGSelectLevel>())
        mngsl = Ref<MNGSelectLevel>(*m);
}

void LevelButton::clickButton() {
    // If start() found no controller, the press does nothing.
    if (MNGSelectLevel* m = mngsl.get()) m->playLevel(levelbutton);
}
