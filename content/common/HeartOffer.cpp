/*
 * Lays out the three heart cards from the shared interface parts and wires their buttons to the
 * caller's callbacks, which alone decide what a press does. Each card builder returns the card's
 * shade rather than its body. The two objects a caller needs later, the RESTORE button and the
 * confirmation's message, come back through reference parameters, and buildHeartOffers gathers
 * everything into one HeartOfferPanels.
 */
#include "content/common/HeartOffer.h"

#include "content/common/Icons.h"
#include "content/common/RestoreOffer.h"
#include "content/common/ShopItemState.h"
#include "content/common/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "vocab/ShopPrices.h"

namespace uikit {
namespace {
// Taken from the same offer record that the BUY button's state points to, so the price in the
// texts and the price behind the button can't drift apart.
constexpr int kHeartPrice = offer::kBuyHeart.price;

GameObject& offerCard(GameObject& root, const std::string& name, const std::string& why,
                      const HeartOfferCalls& calls, const HeartOfferNames& names,
                      GameObject*& restore) {
    Card c = card(root, name, "NO HEARTS LEFT", {640, 510}, style::kHeart);
    GameObject& body = *c.body;
    icon(body, "Heart", icons::heart(), kTop, {0, 92}, {84, 84});
    // The caller's line can be of any length and shares a box of 560 by 76 with the question, so
    // the text is allowed to shrink.
    label(body, "Offer", why + "\nBuy a heart for " + std::to_string(kHeartPrice) + " gold?", kTop,
          {0, 186}, {560, 76}, style::kBody, TextAlign::Center, style::kText)
        .shrinkToFit = true;
    Button& buy = iconButton(body, names.buy, calls.buy, icons::gold(),
                             "BUY FOR " + std::to_string(kHeartPrice), kTop, {0, 280}, {380, 84},
                             style::kPrimary);
    buy.sound = "buy";
    // Short of gold, BUY looks unavailable with its price in gold; a press still says why.
    ShopItemState& state = buy.gameObject().addComponent<ShopItemState>();
    state.buy = Ref<Button>(buy);
    // Finds the price label among the button's children, so this has to come after iconButton has
    // built them.
    state.price = Ref<Label>(buy.gameObject().getComponentInChildren<Label>(true));
    state.offer = &offer::kBuyHeart;
    state.currencyColor = style::kGold;
    state.readyColor = style::kText;
    restore = &restoreoffer::button(body, calls.openConfirm);
    button(body, names.close, calls.close, "CLOSE", kBottomRight, {-40, -30}, {260, 70},
           style::kNeutral)
        .sound = "back";
    return *c.shade;
}

GameObject& needGoldCard(GameObject& root, const std::string& name, const HeartOfferCalls& calls,
                         const HeartOfferNames& names) {
    Card c = card(root, name, "NOT ENOUGH GOLD", {560, 330}, style::kGold);
    icon(*c.body, "Gold", icons::gold(), kTop, {0, 96}, {64, 64});
    label(*c.body, "Notice", "A heart costs " + std::to_string(kHeartPrice) + " gold.", kTop,
          {0, 172}, {500, 44}, style::kBody, TextAlign::Center, style::kText);
    button(*c.body, names.close, calls.close, "OK", kBottom, {0, -28}, {220, 70}, style::kNeutral)
        .sound = "back";
    return *c.shade;
}

GameObject& confirmCard(GameObject& root, const std::string& name, const HeartOfferCalls& calls,
                        const HeartOfferNames& names, Label*& message) {
    Card c = card(root, name, "RESTORE HEARTS?", {580, 320}, style::kGold);
    // The question's label goes back to the caller by address, so its words can be changed after
    // the card is built.
    message = &restoreoffer::question(*c.body);
    button(*c.body, names.yes, calls.yes, "YES", kBottomRight, {-40, -30}, {220, 70},
           style::kPrimary);
    button(*c.body, names.no, calls.no, "NO", kBottomLeft, {40, -30}, {220, 70}, style::kNeutral)
        .sound = "back";
    return *c.shade;
}
}  // namespace

HeartOfferPanels buildHeartOffers(GameObject& root, const std::string& offerName,
                                  const std::string& needGoldName, const std::string& confirmName,
                                  const std::string& why, const HeartOfferCalls& calls,
                                  const HeartOfferNames& names) {
    // Value initialisation leaves every pointer null until its builder has run; restore and
    // confirmMessage are filled from inside the calls below.
    HeartOfferPanels p{};
    p.offer = &offerCard(root, offerName, why, calls, names, p.restore);
    p.needGold = &needGoldCard(root, needGoldName, calls, names);
    p.confirm = &confirmCard(root, confirmName, calls, names, p.confirmMessage);
    return p;
}
}  // namespace uikit
