#include "progress/MNGMenu.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/StateReport.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

namespace {
constexpr int kHeartPrice = 50;
constexpr int kStartHearts = 3;

void showInt(const Ref<Label>& label, const char* key) {
    if (Label* l = label.get()) l->setText(std::to_string(Prefs::getInt(key)));
}
}  // namespace

void MNGMenu::start() {
    setShown(getheart, false);
    setShown(yesno, false);
    setShown(needGoldGetHeart, false);
    setShown(shopping, false);
}

void MNGMenu::update() {
    showInt(heart, "heart");
    showInt(gold, "gold");
    showInt(kimcuong, "kimcuong");
}

bool MNGMenu::initialiseProfile() {
    if (Prefs::getInt("landau") != 0) return false;
    Prefs::setInt("landau", 1);
    Prefs::setInt("heart", kStartHearts);
    Prefs::setInt("gold", 100);
    Prefs::setInt("dansungluc", 100);
    Prefs::setInt("usemap", 1);
    Prefs::setFloat("usedenpin", 10.0f);
    return true;
}

bool MNGMenu::refusedForHearts() {
    if (Prefs::getInt("heart") != 0) return false;
    setShown(getheart, true);
    return true;
}

void MNGMenu::choitudau(int sceneInt) {
    if (loading_) return;
    if (Prefs::getInt("landau") == 0) {
        Prefs::setInt("levelnow", 1);
        initialiseProfile();
        playSound();
    } else {
        if (refusedForHearts()) return;
        lvcaonhat = Prefs::getInt("lvcaonhat");
        playSound();
        // No level won yet since the first start: the highest level reached is still 0,
        // and there is no level 0 to play.
        Prefs::setInt("levelnow", std::max(1, lvcaonhat));
    }
    startRoutine(LoadAsynchoro(sceneInt));
}

void MNGMenu::choitiep() {
    if (loading_) return;
    if (!initialiseProfile() && refusedForHearts()) return;
    playSound();
    lvcaonhat = Prefs::getInt("lvcaonhat");
    if (lvcaonhat == 0) Prefs::setInt("lvcaonhat", 1);
    Application::loadScene("SelectLevel");
}

void MNGMenu::Shop() {
    setShown(shopping, true);
}

void MNGMenu::getHeart() {
    int coins = Prefs::getInt("gold");
    if (coins < kHeartPrice) {
        setShown(needGoldGetHeart, true);
        return;
    }
    Prefs::setInt("heart", Prefs::getInt("heart") + 1);
    Prefs::setInt("gold", coins - kHeartPrice);
    setShown(getheart, false);
}

void MNGMenu::tatGetHeart() {
    setShown(needGoldGetHeart, false);
    setShown(getheart, false);
}

void MNGMenu::clickYes() {
    Prefs::setInt("heart", kStartHearts);
    setShown(yesno, false);
}

void MNGMenu::clickNo() {
    setShown(yesno, false);
}

void MNGMenu::quitBT() {
    playSound();
    Application::quit();
}

Routine MNGMenu::LoadAsynchoro(int sceneIndex) {
    std::shared_ptr<AsyncOperation> op = Application::loadSceneAsync(sceneIndex);
    loading_ = op != nullptr;  // an unknown index leaves the buttons working
    setShown(loadingScene, true);
    while (op && !op->isDone) {
        if (Slider* s = slider.get()) s->setValue(std::clamp(op->progress / 0.9f, 0.0f, 1.0f));
        co_await nextFrame();
    }
}

void MNGMenu::playSound() {
    if (AudioSource* a = mp3.get()) a->play();
}

void MNGMenu::setShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->setActive(shown);
}

void MNGMenu::reportState(StateReport& report) const {
    ReportSection& s = report.section("MNGMenu");
    auto shown = [](const Ref<GameObject>& o) { return o && o->activeInHierarchy(); };
    s.add("getheart", shown(getheart));
    s.add("needGoldGetHeart", shown(needGoldGetHeart));
    s.add("yesno", shown(yesno));
    s.add("shopping", shown(shopping));
    s.add("loadingScene", shown(loadingScene));
}
