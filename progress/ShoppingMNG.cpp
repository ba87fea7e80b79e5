#include "progress/ShoppingMNG.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Label.h"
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
    showNumber(damageSL, ShootingRaycats::damageAt(Prefs::getInt("levelsungluc")), "");
    showNumber(damageAK, AKgun::damageAt(Prefs::getInt("levelsungak")), "");
    showNumber(damageLaser, LazeGun::damageAt(Prefs::getInt("levelsunglaser")), "");
    showInt(kimcuongText, "kimcuong");
    showInt(goldText, "gold");
    showInt(heartText, "heart");
    showInt(mapText, "usemap");
    showNumber(pinText, Prefs::getFloat("usedenpin"), "0");
    showInt(blsunglucText, "dansungluc");
    showInt(blsungakText, "danak");
    showNumber(blsunglaserText, Prefs::getFloat("danlaser"), "0");
    showInt(blsungrocketText, "danbapchuoi");
    switchPair(obj1, obj2, "buysungak");
    switchPair(obj3, obj4, "buysunglaser");
    switchPair(obj5, obj6, "buysungrocket");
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
    if (!hasBalance("kimcuong", 5, thieukc)) return;
    addInt("gold", 50);
    addInt("kimcuong", -5);
}

void ShoppingMNG::buyGold120() {
    if (!hasBalance("kimcuong", 10, thieukc)) return;
    addInt("gold", 120);
    addInt("kimcuong", -10);
}

void ShoppingMNG::buyGold200() {
    if (!hasBalance("kimcuong", 15, thieukc)) return;
    addInt("gold", 200);
    addInt("kimcuong", -15);
}

void ShoppingMNG::buyGunSungAK() {
    if (!hasBalance("kimcuong", 20, thieukc)) return;
    addInt("kimcuong", -20);
    Prefs::setInt("buysungak", 1);
    Prefs::setInt("danak", 50);
}

void ShoppingMNG::buyGunsungLaser() {
    if (!hasBalance("kimcuong", 40, thieukc)) return;
    addInt("kimcuong", -40);
    Prefs::setInt("buysunglaser", 1);
    Prefs::setFloat("danlaser", 10.0f);
}

void ShoppingMNG::buyGunsungBapchuoi() {
    if (!hasBalance("kimcuong", 60, thieukc)) return;
    addInt("kimcuong", -60);
    Prefs::setInt("buysungrocket", 1);
    Prefs::setInt("danbapchuoi", 2);
}

void ShoppingMNG::buyBLsungluc() {
    if (!hasBalance("gold", 30, thieugold)) return;
    addInt("gold", -30);
    addInt("dansungluc", 100);
}

void ShoppingMNG::buyBLAK() {
    if (!hasBalance("gold", 60, thieugold)) return;
    addInt("gold", -60);
    addInt("danak", 100);
}

void ShoppingMNG::buyBLLaser() {
    if (!hasBalance("gold", 150, thieugold)) return;
    addInt("gold", -150);
    addFloat("danlaser", 20.0f);
}

void ShoppingMNG::buyBLBapchuoi() {
    if (!hasBalance("gold", 200, thieugold)) return;
    addInt("gold", -200);
    addInt("danbapchuoi", 1);
}

void ShoppingMNG::upLevelGunSungluc() {
    if (!belowLimit("levelsungluc", kPistolLevelLimit) || !hasBalance("gold", 40, thieugold))
        return;
    int level = Prefs::getInt("levelsungluc");
    addInt("gold", -40);
    Prefs::setInt("levelsungluc", level + 1);
}

void ShoppingMNG::upLevelGunAK() {
    if (!belowLimit("levelsungak", kRifleLevelLimit) || !hasBalance("gold", 100, thieugold)) return;
    int level = Prefs::getInt("levelsungak");
    addInt("gold", -100);
    Prefs::setInt("levelsungak", level + 1);
}

void ShoppingMNG::upLevelGunLaser() {
    if (!belowLimit("levelsunglaser", kLaserLevelLimit) || !hasBalance("gold", 150, thieugold))
        return;
    int level = Prefs::getInt("levelsunglaser");
    addInt("gold", -150);
    Prefs::setInt("levelsunglaser", level + 1);
}

void ShoppingMNG::buyGiap() {
    if (!belowLimit("levelarmor", kArmourLimit) || !hasBalance("gold", 50, thieugold)) return;
    addInt("gold", -50);
    addFloat("mauhero", 20.0f);
    addInt("levelarmor", 1);
}

void ShoppingMNG::buySpeed() {
    if (!belowLimit("levelspeed", kSpeedLimit) || !hasBalance("gold", 50, thieugold)) return;
    addInt("gold", -50);
    addFloat("minspeed", 0.2f);
    addInt("levelspeed", 1);
}

void ShoppingMNG::buyMap() {
    if (!hasBalance("gold", 30, thieugold)) return;
    addInt("gold", -30);
    addInt("usemap", 1);
}

void ShoppingMNG::buyPin() {
    if (!hasBalance("gold", 20, thieugold)) return;
    addInt("gold", -20);
    addFloat("usedenpin", 10.0f);
}

void ShoppingMNG::buyHeart() {
    if (!hasBalance("gold", 50, thieugold)) return;
    addInt("gold", -50);
    addInt("heart", 1);
}

void ShoppingMNG::tatShopping() {
    say("");
    Time::setTimeScale(1.0f);
    gameObject().setActive(false);
}
