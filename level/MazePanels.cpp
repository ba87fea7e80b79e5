// The information panel, the end panels' buttons, hearts and the scene reload of Maze.
#include "level/Maze.h"

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"

namespace {
constexpr int kHeartPrice = 50;
constexpr int kMazeLevelIndex = 2;

void showInt(const Ref<Label>& label, const char* key) {
    if (Label* l = label.get()) l->setText(std::to_string(Prefs::getInt(key)));
}
void showFloat(const Ref<Label>& label, const char* key) {
    if (Label* l = label.get()) l->setText(Label::format(Prefs::getFloat(key), ""));
}
}  // namespace

void Maze::showInforPanel() {
    const struct {
        const char* key;
        const Ref<GameObject>& locked;
        const Ref<GameObject>& owned;
    } guns[] = {{"buysungrocket", im1, ob1}, {"buysunglaser", im2, ob2}, {"buysungak", im3, ob3}};
    for (const auto& g : guns) {
        bool owned = Prefs::getInt(g.key) != 0;
        setShown(g.locked, !owned);
        setShown(g.owned, owned);
    }
    if (UiImage* bar = healthBar.get()) {
        float full = minmau + Prefs::getFloat("mauhero");
        bar->fillAmount = std::clamp(full > 0.0f ? health / full : 0.0f, 0.0f, 1.0f);
    }
    showInt(BLsungluc, "dansungluc");
    showInt(BLAK, "danak");
    showInt(hearttext, "heart");
    showFloat(BLlaser, "danlaser");
    showInt(BLrocket, "danbapchuoi");
    showInt(lvsungluc, "levelsungluc");
    showInt(lvak, "levelsungak");
    showInt(lvlaser, "levelsungrocket");
    showInt(map, "usemap");
    showFloat(pin, "usedenpin");
    showInt(goldMHC, "gold");
    showInt(KCMHC, "kimcuong");
}

void Maze::clickShopping() {
    Time::setTimeScale(0.0f);
    setShown(shopPanel, true);
}

void Maze::clickLose() {
    if (Prefs::getInt("heart") >= 1) {
        Prefs::setInt("heart", Prefs::getInt("heart") - 1);
        startRoutine(LoadAsynchoro(kMazeLevelIndex));
        return;
    }
    setShown(PanelGetheart, true);
}

void Maze::ShowGetHeart() {
    if (Prefs::getInt("gold") < kHeartPrice) {
        setShown(needGoldGetHeart, true);
        return;
    }
    Prefs::setInt("heart", Prefs::getInt("heart") + 1);
    Prefs::setInt("gold", Prefs::getInt("gold") - kHeartPrice);
    setShown(PanelGetheart, false);
}

void Maze::tatShowGetHeart() {
    setShown(needGoldGetHeart, false);
    setShown(PanelGetheart, false);
}

void Maze::ShowYesGetheart() {
    setShown(PanelYesno, false);
    Prefs::setInt("heart", 3);
}

void Maze::ShowNoGetheart() {
    setShown(PanelYesno, false);
}

void Maze::clickWin() {
    startRoutine(LoadAsynchoro(kMazeLevelIndex));
}

void Maze::clickHome() {
    Application::loadScene("MenuScreen");
}

void Maze::clickQuit() {
    Application::quit();
}

Routine Maze::LoadAsynchoro(int sceneIndex) {
    std::shared_ptr<AsyncOperation> op = Application::loadSceneAsync(sceneIndex);
    setShown(loadingScene, true);
    while (op && !op->isDone) {
        if (Slider* s = slider.get()) s->setValue(std::clamp(op->progress / 0.9f, 0.0f, 1.0f));
        co_await nextFrame();
    }
}
