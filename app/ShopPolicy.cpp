/*
 * Picks the next shop operation from saved counts, flags and wallet balances and writes none of
 * them, so asking again gives the same answer until the store changes.
 */
#include "app/ShopPolicy.h"

#include "platform/store/Prefs.h"
#include "vocab/SaveKeys.h"
#include "vocab/ShopPrices.h"

namespace shoppolicy {
namespace {
constexpr int kPistolReserve = 150;  // rounds kept in hand
constexpr int kRifleReserve = 200;
constexpr float kLaserReserve = 10.0f;  // seconds of beam

bool affordable(const offer::ShopOffer& o) {
    // The limit itself still passes: with a limit of 5, a saved 5 may buy once more and a 6 may
    // not.
    if (o.limitKey && Prefs::getInt(o.limitKey) > o.limit) return false;
    return Prefs::getInt(offer::walletKey(o.currency)) >= o.price;
}

bool owned(const char* flag) {
    return Prefs::getInt(flag) != 0;
}

const offer::ShopOffer* ammunition() {
    if (Prefs::getInt(savekey::kDansungluc) < kPistolReserve) return &offer::kBuyBLsungluc;
    if (owned(savekey::kBuysungak) && Prefs::getInt(savekey::kDanak) < kRifleReserve)
        return &offer::kBuyBLAK;
    if (owned(savekey::kBuysunglaser) && Prefs::getFloat(savekey::kDanlaser) < kLaserReserve)
        return &offer::kBuyBLLaser;
    return nullptr;
}

const offer::ShopOffer* nextGun() {
    if (!owned(savekey::kBuysungak)) return &offer::kBuyGunSungAK;
    if (!owned(savekey::kBuysunglaser)) return &offer::kBuyGunsungLaser;
    if (!owned(savekey::kBuysungrocket)) return &offer::kBuyGunsungBapchuoi;
    return nullptr;
}

// Armour and speed in turn, the one bought fewer times first.
const offer::ShopOffer* armourOrSpeed() {
    bool armourFirst = Prefs::getInt(savekey::kLevelarmor) <= Prefs::getInt(savekey::kLevelspeed);
    const offer::ShopOffer* first = armourFirst ? &offer::kBuyGiap : &offer::kBuySpeed;
    const offer::ShopOffer* second = armourFirst ? &offer::kBuySpeed : &offer::kBuyGiap;
    if (affordable(*first)) return first;
    bool firstAtLimit = Prefs::getInt(first->limitKey) > first->limit;
    // A first choice that is merely too dear yields null, so the second can't run ahead; it gets
    // its turn once the first is past its limit.
    return firstAtLimit && affordable(*second) ? second : nullptr;
}

}  // namespace

const char* nextPurchase() {
    // Ammunition that is short but too dear ends the search here, whereas an unaffordable gun
    // below still lets armour or speed be bought.
    if (const offer::ShopOffer* o = ammunition()) return affordable(*o) ? o->operation : nullptr;
    if (const offer::ShopOffer* o = nextGun(); o && affordable(*o)) return o->operation;
    if (const offer::ShopOffer* o = armourOrSpeed()) return o->operation;
    return nullptr;
}
}  // namespace shoppolicy
