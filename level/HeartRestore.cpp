/*
 * Trades saved diamonds for a full set of saved hearts, with price and amount both taken from one
 * shop offer.
 */
#include "level/HeartRestore.h"

#include "platform/store/Prefs.h"
#include "vocab/SaveKeys.h"
#include "vocab/ShopPrices.h"

namespace hearts {
namespace {
constexpr const offer::ShopOffer& kOffer = offer::kRestoreHearts;
constexpr int kHearts = static_cast<int>(kOffer.grants[0].amount);
}  // namespace

bool restoreOffered() {
    return Prefs::getInt(savekey::kHeart) < kHearts;
}

Restore restore() {
    if (!restoreOffered()) return Restore::NotNeeded;
    const char* wallet = offer::walletKey(kOffer.currency);
    if (Prefs::getInt(wallet) < kOffer.price) return Restore::ShortOfDiamonds;
    // Both refusals have returned by now, so nothing is paid unless the hearts are set too.
    Prefs::addInt(wallet, -kOffer.price);
    Prefs::setInt(savekey::kHeart, kHearts);
    return Restore::Done;
}
}  // namespace hearts
