// The information panel, the end panels' buttons, hearts and the scene reload of Maze.
#include "level/Maze.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "level/HeartRestore.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "vocab/SaveKeys.h"
#include "vocab/Scenes.h"
#include "vocab/ShopPrices.h"

namespace {
// The heart offers sell what the shop sells, at its price.
constexpr int kHeartPrice = offer::kBuyHeart.price;

void showInt(const Ref<Label>& label, const char* key) {
    if (Label* l = label.get()) l->setText(std::to_string(Prefs::getInt(key)));
}
// Battery and laser energy drain by frame times: one decimal is what a player reads ("8.7",
// "10"), and the last drain's slight overshoot below 0 shows as 0.
void showFloat(const Ref<Label>& label, const char* key) {
    // Clamping before rounding keeps a stored -0.02 from mattering; 8.74 becomes 87 tenths and is
    // shown as 8.7.
    float tenths = std::round(std::max(Prefs::getFloat(key), 0.0f) * 10.0f);
    if (Label* l = label.get()) l->setText(Label::format(tenths / 10.0, ""));
}
}  // namespace

// Called from update on each frame, it reads the saved values again, so a purchase or a spent
// round shows up without the code that changed it telling the panel.
void Maze::showInforPanel() {
    const struct {
        const char* key;
        const Ref<GameObject>& locked;
        const Ref<GameObject>& owned;
    } guns[] = {{savekey::kBuysungrocket, im1, ob1},
                {savekey::kBuysunglaser, im2, ob2},
                {savekey::kBuysungak, im3, ob3}};
    for (const auto& g : guns) {
        bool owned = Prefs::getInt(g.key) != 0;
        setShown(g.locked, !owned);
        setShown(g.owned, owned);
    }
    if (UiImage* bar = healthBar.get()) {
        float full = fullHealth();
        // Health 30 of 120 fills a quarter of the bar. A full health of 0 gives an empty bar
        // instead of a division by zero.
        bar->fillAmount = std::clamp(full > 0.0f ? health / full : 0.0f, 0.0f, 1.0f);
    }
    showInt(BLsungluc, savekey::kDansungluc);
    showInt(BLAK, savekey::kDanak);
    showInt(hearttext, savekey::kHeart);
    showFloat(BLlaser, savekey::kDanlaser);
    showInt(BLrocket, savekey::kDanbapchuoi);
    showInt(lvsungluc, savekey::kLevelsungluc);
    showInt(lvak, savekey::kLevelsungak);
    showInt(lvlaser, savekey::kLevelsungrocket);
    showInt(map, savekey::kUsemap);
    showFloat(pin, savekey::kUsedenpin);
    showInt(goldMHC, savekey::kGold);
    showInt(KCMHC, savekey::kKimcuong);
    setShown(restoreOffer, hearts::restoreOffered());
}

// This is the same sum setupLevel gives health at the start, so a level opens with a full bar as
// long as the two stay alike.
float Maze::fullHealth() const {
    return minmau + Prefs::getFloat(savekey::kMauhero);
}

// The stopped clock is not restarted here; PauseMenu::resumeGame also leaves it at 0 while its
// holdsTime panel is showing.
void Maze::clickShopping() {
    Time::setTimeScale(0.0f);
    setShown(shopPanel, true);
}

// A retry costs one heart, taken before the load begins. A loss leaves the saved level number
// alone, so the reloaded scene sets up the same level.
void Maze::clickLose() {
    if (Prefs::getInt(savekey::kHeart) >= 1) {
        Prefs::addInt(savekey::kHeart, -1);
        startRoutine(LoadAsynchoro(scene::kMazeLevelIndex));
        return;
    }
    setShown(PanelGetheart, true);
}

// Gold is checked first, so the price cannot take it below 0. Buying does not reload the level:
// clickLose has to run again to spend the new heart.
void Maze::ShowGetHeart() {
    if (Prefs::getInt(savekey::kGold) < kHeartPrice) {
        setShown(needGoldGetHeart, true);
        return;
    }
    Prefs::addInt(savekey::kHeart, 1);
    Prefs::addInt(savekey::kGold, -kHeartPrice);
    setShown(PanelGetheart, false);
}

void Maze::tatShowGetHeart() {
    setShown(needGoldGetHeart, false);
    setShown(PanelGetheart, false);
}

// Restoring the hearts costs diamonds; short of them, the panel stays up and says so.
void Maze::ShowYesGetheart() {
    // Being short of diamonds is the one result that keeps the panel open; any other closes it
    // through ShowNoGetheart.
    if (hearts::restore() == hearts::Restore::ShortOfDiamonds) {
        if (Label* l = yesnoMessage.get()) l->setText(hearts::kShortOfDiamonds);
        return;
    }
    ShowNoGetheart();
}

void Maze::ShowNoGetheart() {
    setShown(PanelYesno, false);
    if (Label* l = yesnoMessage.get()) l->setText("");
}

// win() has already saved the raised level number, so the same reload that retries after a loss
// leads to the next level here.
void Maze::clickWin() {
    startRoutine(LoadAsynchoro(scene::kMazeLevelIndex));
}

void Maze::clickHome() {
    Application::loadScene(scene::kMenuScreen);
}

void Maze::clickQuit() {
    Application::quit();
}

Routine Maze::LoadAsynchoro(int sceneIndex) {
    std::shared_ptr<AsyncOperation> op = Application::loadSceneAsync(sceneIndex);
    setShown(loadingScene, true);
    // A null operation ends the routine at once. Otherwise each pass waits a frame, so the game
    // keeps running while the scene loads.
    while (op && !op->isDone) {
        // Progress 0.9 already counts as a full bar: 0.45 shows as half, and anything above 0.9 is
        // clamped to 1.
        if (Slider* s = slider.get()) s->setValue(std::clamp(op->progress / 0.9f, 0.0f, 1.0f));
        co_await nextFrame();
    }
}
