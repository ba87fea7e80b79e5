/*
 * Runs the main menu from the saved keys: update() mirrors the counters, while the button handlers
 * start play, sell hearts, switch panels or quit. Both start paths test the kLandau marker, so a
 * new profile gets its first values before anything is loaded, and an existing one must have at
 * least one heart. choitudau() hands over to the LoadAsynchoro() routine, which sets loading_ once
 * a load has begun; from then on both start handlers return at once.
 */
#include "progress/MNGMenu.h"

#include <algorithm>
#include <memory>
#include <string>

#include "level/HeartRestore.h"
#include "level/LevelRules.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/StateReport.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "progress/SavedText.h"
#include "vocab/SaveKeys.h"
#include "vocab/Scenes.h"
#include "vocab/ShopPrices.h"

namespace {
// The heart offers sell what the shop sells, at its price.
constexpr int kHeartPrice = offer::kBuyHeart.price;
constexpr int kStartHearts = 3;
}  // namespace

void MNGMenu::start() {
    setShown(getheart, false);
    setShown(yesno, false);
    setShown(needGoldGetHeart, false);
    setShown(shopping, false);
}

void MNGMenu::update() {
    showSavedInt(heart, savekey::kHeart);
    showSavedInt(gold, savekey::kGold);
    showSavedInt(kimcuong, savekey::kKimcuong);
    setShown(restoreOffer, hearts::restoreOffered());
}

bool MNGMenu::initialiseProfile() {
    // Any nonzero marker leaves the profile untouched, so later presses don't overwrite progress
    // and purchases.
    if (Prefs::getInt(savekey::kLandau) != 0) return false;
    Prefs::setInt(savekey::kLandau, 1);
    Prefs::setInt(savekey::kHeart, kStartHearts);
    Prefs::setInt(savekey::kGold, 100);
    Prefs::setInt(savekey::kDansungluc, 100);
    Prefs::setInt(savekey::kUsemap, 1);
    Prefs::setFloat(savekey::kUsedenpin, 10.0f);
    return true;
}

bool MNGMenu::refusedForHearts() {
    if (Prefs::getInt(savekey::kHeart) >= 1) return false;  // a negative count refuses too
    setShown(getheart, true);
    return true;
}

void MNGMenu::choitudau(int sceneInt) {
    if (loading_) return;
    if (Prefs::getInt(savekey::kLandau) == 0) {
        // No heart check is needed on this branch: initialiseProfile() grants kStartHearts.
        Prefs::setInt(savekey::kLevelnow, 1);
        initialiseProfile();
        playSound();
    } else {
        if (refusedForHearts()) return;
        lvcaonhat = LevelRules::saved(savekey::kLvcaonhat);
        playSound();
        // No level won yet since the first start: the highest level reached is still 0,
        // and there is no level 0 to play. After the last level it replays the last.
        Prefs::setInt(savekey::kLevelnow, std::max(1, lvcaonhat));
    }
    startRoutine(LoadAsynchoro(sceneInt));
}

void MNGMenu::choitiep() {
    if (loading_) return;
    // The order matters: a profile just created returns true and skips the heart check, while an
    // existing one reaches refusedForHearts(), which opens the offer.
    if (!initialiseProfile() && refusedForHearts()) return;
    playSound();
    lvcaonhat = LevelRules::saved(savekey::kLvcaonhat);
    // The level select builds buttons from 1 to this value, so 0 would leave it without a button.
    if (lvcaonhat == 0) Prefs::setInt(savekey::kLvcaonhat, 1);
    Application::loadScene(scene::kSelectLevel);
}

void MNGMenu::Shop() {
    setShown(shopping, true);
}

void MNGMenu::getHeart() {
    int coins = Prefs::getInt(savekey::kGold);
    // A balance equal to the price is enough and ends at 0; a refusal writes nothing to the saved
    // keys.
    if (coins < kHeartPrice) {
        setShown(needGoldGetHeart, true);
        return;
    }
    Prefs::addInt(savekey::kHeart, 1);
    Prefs::setInt(savekey::kGold, coins - kHeartPrice);
    setShown(getheart, false);
}

void MNGMenu::tatGetHeart() {
    setShown(needGoldGetHeart, false);
    setShown(getheart, false);
}

// Restoring the hearts costs diamonds; short of them, the panel stays up and says so.
void MNGMenu::clickYes() {
    // Only ShortOfDiamonds keeps the panel open; any other result closes it through clickNo(),
    // which also clears the message.
    if (hearts::restore() == hearts::Restore::ShortOfDiamonds) {
        if (Label* l = yesnoMessage.get()) l->setText(hearts::kShortOfDiamonds);
        return;
    }
    clickNo();
}

void MNGMenu::clickNo() {
    setShown(yesno, false);
    if (Label* l = yesnoMessage.get()) l->setText("");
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
        // Progress 0.45 shows as half and 0.9 as full; the clamp holds anything above that at 1.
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
    // An unset reference reports false, as does an object that is active itself but sits under an
    // inactive parent.
    auto shown = [](const Ref<GameObject>& o) { return o && o->activeInHierarchy(); };
    s.add("getheart", shown(getheart));
    s.add("needGoldGetHeart", shown(needGoldGetHeart));
    s.add("yesno", shown(yesno));
    s.add("shopping", shown(shopping));
    s.add("loadingScene", shown(loadingScene));
}
