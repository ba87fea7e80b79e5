/*
 * Derives a shop tile's look from the saved wallet and level on each update, so a purchase needs
 * no call to refresh it.
 */
#include "content/common/ShopItemState.h"

#include "platform/core/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "vocab/ShopPrices.h"

bool ShopItemState::atLimit() const {
    return offer && offer->limitKey && Prefs::getInt(offer->limitKey) > offer->limit;
}

// Without an offer this is false and so is atLimit(): the button dims and the price group stays
// shown.
bool ShopItemState::affordable() const {
    return offer && Prefs::getInt(offer::walletKey(offer->currency)) >= offer->price && !atLimit();
}

void ShopItemState::update() {
    bool ready = affordable(), max = atLimit();
    if (Button* b = buy.get()) b->dimmed = !ready;
    if (Label* l = price.get()) l->color = ready ? readyColor : currencyColor;
    if (GameObject* g = priceGroup.get(); g && g->activeSelf() == max) g->setActive(!max);
    if (GameObject* m = maxMark.get(); m && m->activeSelf() != max) m->setActive(max);
}
