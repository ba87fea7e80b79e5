/*
 * Sells the shop's offers and shows what the player owns. Each purchase handler passes one offer
 * constant to buy(), which checks the limit and the balance, takes the price and writes the grants
 * to the saved keys. The counters are not touched there: refresh() reads the saved keys and
 * redraws the counters, damage figures and locked or owned objects, so it has to run after a
 * purchase for the change to show.
 */
#include "progress/ShoppingMNG.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Label.h"
#include "progress/SavedText.h"
#include "vocab/SaveKeys.h"
#include "vocab/ShopPrices.h"
#include "weapons/AKgun.h"
#include "weapons/LazeGun.h"
#include "weapons/ShootingRaycats.h"

namespace {
void showNumber(const Ref<Label>& label, double value, const char* format) {
    if (Label* l = label.get()) l->setText(Label::format(value, format));
}
// Zero in the key shows the locked object and anything else the owned one, so the pair switches as
// opposites.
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
    showSavedInt(kimcuongText, savekey::kKimcuong);
    showSavedInt(goldText, savekey::kGold);
    showSavedInt(heartText, savekey::kHeart);
    showSavedInt(mapText, savekey::kUsemap);
    showNumber(pinText, Prefs::getFloat(savekey::kUsedenpin), "0");
    showSavedInt(blsunglucText, savekey::kDansungluc);
    showSavedInt(blsungakText, savekey::kDanak);
    showNumber(blsunglaserText, Prefs::getFloat(savekey::kDanlaser), "0");
    showSavedInt(blsungrocketText, savekey::kDanbapchuoi);
    switchPair(obj1, obj2, savekey::kBuysungak);
    switchPair(obj3, obj4, savekey::kBuysunglaser);
    switchPair(obj5, obj6, savekey::kBuysungrocket);
}

void ShoppingMNG::say(const std::string& text) {
    if (Label* l = error.get()) l->setText(text);
}

// Tests the limit first where there is one, then the balance; pays, then writes the grants.
void ShoppingMNG::buy(const offer::ShopOffer& o) {
    // The limit is the highest saved value that still allows a purchase: with a limit of 5, a
    // saved 5 passes and 6 is refused. Offers without a limitKey skip the test.
    if (o.limitKey && Prefs::getInt(o.limitKey) > o.limit) {
        say(maxlevel);
        return;
    }
    const char* wallet = offer::walletKey(o.currency);
    // Equality passes: a balance of 50 buys an offer priced 50 and leaves 0.
    if (Prefs::getInt(wallet) < o.price) {
        say(o.currency == offer::Currency::Gold ? thieugold : thieukc);
        return;
    }
    Prefs::addInt(wallet, -o.price);
    for (const offer::Grant& g : o.grants) {
        // Grant entries without a key are skipped as empty slots.
        if (!g.key) continue;
        // The flag must match how the key is read elsewhere: kUsedenpin, for one, is read with
        // getFloat() in refresh().
        if (g.isFloat) {
            if (g.change == offer::Grant::Set) {
                Prefs::setFloat(g.key, g.amount);
            } else {
                Prefs::addFloat(g.key, g.amount);
            }
        } else if (g.change == offer::Grant::Set) {
            // The cast drops any fraction, so an integer grant needs a whole amount: 1.9 would
            // write 1.
            Prefs::setInt(g.key, static_cast<int>(g.amount));
        } else {
            Prefs::addInt(g.key, static_cast<int>(g.amount));
        }
    }
}

void ShoppingMNG::buyGold50() {
    buy(offer::kBuyGold50);
}
void ShoppingMNG::buyGold120() {
    buy(offer::kBuyGold120);
}
void ShoppingMNG::buyGold200() {
    buy(offer::kBuyGold200);
}
void ShoppingMNG::buyGunSungAK() {
    buy(offer::kBuyGunSungAK);
}
void ShoppingMNG::buyGunsungLaser() {
    buy(offer::kBuyGunsungLaser);
}
void ShoppingMNG::buyGunsungBapchuoi() {
    buy(offer::kBuyGunsungBapchuoi);
}
void ShoppingMNG::buyBLsungluc() {
    buy(offer::kBuyBLsungluc);
}
void ShoppingMNG::buyBLAK() {
    buy(offer::kBuyBLAK);
}
void ShoppingMNG::buyBLLaser() {
    buy(offer::kBuyBLLaser);
}
void ShoppingMNG::buyBLBapchuoi() {
    buy(offer::kBuyBLBapchuoi);
}
void ShoppingMNG::upLevelGunSungluc() {
    buy(offer::kUpLevelGunSungluc);
}
void ShoppingMNG::upLevelGunAK() {
    buy(offer::kUpLevelGunAK);
}
void ShoppingMNG::upLevelGunLaser() {
    buy(offer::kUpLevelGunLaser);
}
void ShoppingMNG::buyGiap() {
    buy(offer::kBuyGiap);
}
void ShoppingMNG::buySpeed() {
    buy(offer::kBuySpeed);
}
void ShoppingMNG::buyMap() {
    buy(offer::kBuyMap);
}
void ShoppingMNG::buyPin() {
    buy(offer::kBuyPin);
}
void ShoppingMNG::buyHeart() {
    buy(offer::kBuyHeart);
}

void ShoppingMNG::tatShopping() {
    // Clearing the message keeps an old refusal from showing when the shop opens again.
    say("");
    // The scale goes to 1 whatever it was before, so time runs at normal speed once the shop
    // closes.
    Time::setTimeScale(1.0f);
    gameObject().setActive(false);
}
