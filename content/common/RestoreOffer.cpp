/*
 * Builds the controls for buying hearts back with diamonds and hands their upkeep to two
 * components. ShopItemState dims the button by what the player can afford, and RestoreBalance
 * swaps the held line with the refusal. The price on the button and the one in the question both
 * come from offer::kRestoreHearts, so they cannot disagree.
 */
#include "content/common/RestoreOffer.h"

#include <string>

#include "content/common/Icons.h"
#include "content/common/RestoreBalance.h"
#include "content/common/ShopItemState.h"
#include "content/common/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "vocab/ShopPrices.h"

namespace restoreoffer {
namespace {
using namespace uikit;

std::string price() {
    return std::to_string(offer::kRestoreHearts.price) + " diamonds";
}
}  // namespace

// The caption is placed here instead of by uikit::button, to share the width with the price tag:
// it runs from 16 to 156, and the tag from 260 - 12 - 92 = 156 to 248.
GameObject& button(GameObject& offerCard, std::function<void()> press) {
    Button& b = uikit::button(offerCard, "openYesno", std::move(press), "", kBottomLeft, {40, -30},
                              {260, 70}, style::kSecondary);
    GameObject& o = b.gameObject();
    strong(o, "Caption", "RESTORE", kLeft, {16, 0}, {140, 50}, style::kLabel, TextAlign::Left);
    GameObject& tag = box(o, "Price", kRight, {-12, 0}, {92, 44});
    wellSurface(tag, 22);
    icon(tag, "Icon", icons::diamond(), kLeft, {6, 0}, {32, 32});
    Label& amount = strong(tag, "Amount", std::to_string(offer::kRestoreHearts.price), kLeft,
                           {40, 0}, {46, 40}, style::kLabel, TextAlign::Left, style::kDiamond);
    // Short of diamonds, RESTORE looks unavailable; a press still opens the card that says so.
    ShopItemState& state = o.addComponent<ShopItemState>();
    state.buy = Ref<Button>(b);
    state.price = Ref<Label>(amount);
    // Both colours below are the same, so only the button's dimming tells whether the price can be
    // paid. There is no limit display here, so priceGroup and maxMark stay unset and update()
    // skips them.
    state.offer = &offer::kRestoreHearts;
    state.currencyColor = style::kDiamond;
    state.readyColor = style::kDiamond;
    return o;
}

// The message (156 to 196) and the held row (152 to 200) are both centred on 176, so the swap does
// not shift the line. The caller writes a refusal into the returned label.
Label& question(GameObject& confirmCard) {
    label(confirmCard, "Question", "Hearts back to 3 for " + price() + "?", kTop, {0, 104},
          {520, 50}, style::kBody, TextAlign::Center, style::kText)
        .shrinkToFit = true;
    Label& message = strong(confirmCard, "Message", "", kTop, {0, 156}, {520, 40}, style::kLabel,
                            TextAlign::Center, style::kHeart);
    // What the player holds, in the message's band until a refusal takes it.
    GameObject& row = box(confirmCard, "Held", kTop, {0, 152}, {300, 48});
    label(row, "Caption", "You have", kLeft, {0, 0}, {150, 44}, style::kBody, TextAlign::Right,
          style::kTextMuted);
    Label& count =
        counter(row, "Diamonds", icons::diamond(), style::kDiamond, kRight, {0, 0}, {134, 48});
    // Sits on the card, not on the row that it switches off and on.
    RestoreBalance& balance = confirmCard.addComponent<RestoreBalance>();
    balance.message = Ref<Label>(message);
    balance.row = Ref<GameObject>(row);
    balance.count = Ref<Label>(count);
    return message;
}
}  // namespace restoreoffer
