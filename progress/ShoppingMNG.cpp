#include "progress/ShoppingMNG.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Label.h"
#include "vocab/SaveKeys.h"
#include "weapons/AKgun.h"
#include "weapons/LazeGun.h"
#include "weapons/ShootingRaycats.h"

namespace {
constexpr int kPistolLevelLimit = 10;
constexpr int kRifleLevelLimit = 15;
constexpr int kLaserLevelLimit = 15;
constexpr int kArmourLimit = 10;
constexpr int kSpeedLimit = 10;

void showInt(const Ref<Label>& label, const char* key) {
    if (Label* l = label.get()) l->setText(std::to_string(Prefs::getInt(key)));
}
void showNumber(const Ref<Label>& label, double value, const char* format) {
    if (Label* l = label.get()) l->setText(Label::format(value, format));
}
void switchPair(const Ref<GameObject>& locked, const Ref<GameObject>& owned, const char* key) {
    bool isOwned = Prefs::getInt(key) != 0;
    if (GameObject* o = locked.get()) o->setActive(!isOwned);
    if (GameObject* o = owned.get()) o->setActive(isOwned);
}
}  // namespace

void ShoppingMNG::start() {
    say("");
}

void ShoppingMNG::refresh() {
    // The pistol's label shows what the pistol deals.
    showNumber(damageSL, ShootingRaycats::damageAt(Prefs::getInt(savekey::kLevelsungluc)), "");
    showNumber(damageAK, AKgun::damageAt(Prefs::getInt(savekey::kLevelsungak)), "");
    showNumber(damageLaser, LazeGun::damageAt(Prefs::getInt(savekey::kLevelsunglaser)), "");
    showInt(kimcuongText, savekey::kKimcuong);
    showInt(goldText, savekey::kGold);
    showInt(heartText, savekey::kHeart);
    showInt(mapText, savekey::kUsemap);
    showNumber(pinText, Prefs::getFloat(savekey::kUsedenpin), "0");
    showInt(blsunglucText, savekey::kDansungluc);
    showInt(blsungakText, savekey::kDanak);
    showNumber(blsunglaserText, Prefs::getFloat(savekey::kDanlaser), "0");
    showInt(blsungrocketText, savekey::kDanbapchuoi);
    switchPair(obj1, obj2, savekey::kBuysungak);
    switchPair(obj3, obj4, savekey::kBuysunglaser);
    switchPair(obj5, obj6, savekey::kBuysungrocket);
}

void ShoppingMNG::say(const std::string& text) {
    if (Label* l = error.get()) l->setText(text);
}

bool ShoppingMNG::hasBalance(const char* currency, int price, const std::string& refusal) {
    int balance = Prefs::getInt(currency);
    if (balance < price) {
        say(refusal);
        return false;
    }
    return true;
}

bool ShoppingMNG::belowLimit(const char* levelKey, int limit) {
    if (Prefs::getInt(levelKey) > limit) {
        say(maxlevel);
        return false;
    }
    return true;
}

void ShoppingMNG::addInt(const char* key, int amount) {
    Prefs::setInt(key, Prefs::getInt(key) + amount);
}
void ShoppingMNG::addFloat(const char* key, float amount) {
    Prefs::setFloat(key, Prefs::getFloat(key) + amount);
}

void ShoppingMNG::buyGold50() {
    if (!hasBalance(savekey::kKimcuong, 5, thieukc)) return;
    addInt(savekey::kGold, 50);
    addInt(savekey::kKimcuong, -5);
}

void ShoppingMNG::buyGold120() {
    if (!hasBalance(savekey::kKimcuong, 10, thieukc)) return;
    addInt(savekey::kGold, 120);
    addInt(savekey::kKimcuong, -10);
}

void ShoppingMNG::buyGold200() {
    if (!hasBalance(savekey::kKimcuong, 15, thieukc)) return;
    addInt(savekey::kGold, 200);
    addInt(savekey::kKimcuong, -15);
}

void ShoppingMNG::buyGunSungAK() {
    if (!hasBalance(savekey::kKimcuong, 20, thieukc)) return;
    addInt(savekey::kKimcuong, -20);
    Prefs::setInt(savekey::kBuysungak, 1);
    Prefs::setInt(savekey::kDanak, 50);
}

void ShoppingMNG::buyGunsungLaser() {
    if (!hasBalance(savekey::kKimcuong, 40, thieukc)) return;
    addInt(savekey::kKimcuong, -40);
    Prefs::setInt(savekey::kBuysunglaser, 1);
    Prefs::setFloat(savekey::kDanlaser, 10.0f);
}

void ShoppingMNG::buyGunsungBapchuoi() {
    if (!hasBalance(savekey::kKimcuong, 60, thieukc)) return;
    addInt(savekey::kKimcuong, -60);
    Prefs::setInt(savekey::kBuysungrocket, 1);
    Prefs::setInt(savekey::kDanbapchuoi, 2);
}

void ShoppingMNG::buyBLsungluc() {
    if (!hasBalance(savekey::kGold, 30, thieugold)) return;
    addInt(savekey::kGold, -30);
    addInt(savekey::kDansungluc, 100);
}

void ShoppingMNG::buyBLAK() {
    if (!hasBalance(savekey::kGold, 60, thieugold)) return;
    addInt(savekey::kGold, -60);
    addInt(savekey::kDanak, 100);
}

void ShoppingMNG::buyBLLaser() {
    if (!hasBalance(savekey::kGold, 150, thieugold)) return;
    addInt(savekey::kGold, -150);
    addFloat(savekey::kDanlaser, 20.0f);
}

void ShoppingMNG::buyBLBapchuoi() {
    if (!hasBalance(savekey::kGold, 200, thieugold)) return;
    addInt(savekey::kGold, -200);
    addInt(savekey::kDanbapchuoi, 1);
}

void ShoppingMNG::upLevelGunSungluc() {
    if (!belowLimit(savekey::kLevelsungluc, kPistolLevelLimit) ||
        !hasBalance(savekey::kGold, 40, thieugold))
        return;
    int level = Prefs::getInt(savekey::kLevelsungluc);
    addInt(savekey::kGold, -40);
    Prefs::setInt(savekey::kLevelsungluc, level + 1);
}

void ShoppingMNG::upLevelGunAK() {
    if (!belowLimit(savekey::kLevelsungak, kRifleLevelLimit) ||
        !hasBalance(savekey::kGold, 100, thieugold))
        return;
    int level = Prefs::getInt(savekey::kLevelsungak);
    addInt(savekey::kGold, -100);
    Prefs::setInt(savekey::kLevelsungak, level + 1);
}

void ShoppingMNG::upLevelGunLaser() {
    if (!belowLimit(savekey::kLevelsunglaser, kLaserLevelLimit) ||
        !hasBalance(savekey::kGold, 150, thieugold))
        return;
    int level = Prefs::getInt(savekey::kLevelsunglaser);
    addInt(savekey::kGold, -150);
    Prefs::setInt(savekey::kLevelsunglaser, level + 1);
}

void ShoppingMNG::buyGiap() {
    if (!belowLimit(savekey::kLevelarmor, kArmourLimit) ||
        !hasBalance(savekey::kGold, 50, thieugold))
        return;
    addInt(savekey::kGold, -50);
    addFloat(savekey::kMauhero, 20.0f);
    addInt(savekey::kLevelarmor, 1);
}

void ShoppingMNG::buySpeed() {
    if (!belowLimit(savekey::kLevelspeed, kSpeedLimit) ||
        !hasBalance(savekey::kGold, 50, thieugold))
        return;
    addInt(savekey::kGold, -50);
    addFloat(savekey::kMinspeed, 0.2f);
    addInt(savekey::kLevelspeed, 1);
}

void ShoppingMNG::buyMap() {
    if (!hasBalance(savekey::kGold, 30, thieugold)) return;
    addInt(savekey::kGold, -30);
    addInt(savekey::kUsemap, 1);
}

void ShoppingMNG::buyPin() {
    if (!hasBalance(savekey::kGold, 20, thieugold)) return;
    addInt(savekey::kGold, -20);
    addFloat(savekey::kUsedenpin, 10.0f);
}

void ShoppingMNG::buyHeart() {
    if (!hasBalance(savekey::kGold, 50, thieugold)) return;
    addInt(savekey::kGold, -50);
    addInt(savekey::kHeart, 1);
}

void ShoppingMNG::tatShopping() {
    say("");
    Time::setTimeScale(1.0f);
    gameObject().setActive(false);
}
