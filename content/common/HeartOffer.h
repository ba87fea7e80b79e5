#pragma once
// The three cards of a heart refused for lack of hearts, shared by the main menu and the
// maze level: the offer (buy a heart for gold, restore for diamonds, close), the notice that
// the gold is short, and the confirmation of a restore. Built hidden, one card shown at a
// time.
#include <functional>
#include <string>

class GameObject;
class Label;

namespace uikit {
struct HeartOfferCalls {
    std::function<void()> buy, close, openConfirm, yes, no;
};
// The operations the buttons are bound to (the automation finds them by these).
struct HeartOfferNames {
    std::string buy, close, yes, no;
};
struct HeartOfferPanels {
    GameObject* offer;
    GameObject* needGold;
    GameObject* confirm;
    GameObject* restore;    // the offer's RESTORE button, shown only while it can help
    Label* confirmMessage;  // the confirmation's word when the diamonds are short
};
// why: the line that says what hearts are for ("A retry costs one heart.").
HeartOfferPanels buildHeartOffers(GameObject& root, const std::string& offerName,
                                  const std::string& needGoldName, const std::string& confirmName,
                                  const std::string& why, const HeartOfferCalls& calls,
                                  const HeartOfferNames& names);
}  // namespace uikit
