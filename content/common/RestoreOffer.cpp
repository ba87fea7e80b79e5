#include "content/common/RestoreOffer.h"

#include <string>

#include "content/common/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "vocab/ShopPrices.h"

namespace restoreoffer {
namespace {
using namespace uikit;
const glm::vec4 kBlue{0.18f, 0.42f, 0.75f, 0.92f};
const glm::vec4 kDiamond{0.4f, 0.85f, 1.0f, 1.0f};
const glm::vec4 kWarning{1.0f, 0.45f, 0.4f, 1.0f};

std::string price() {
    return std::to_string(offer::kRestoreHearts.price) + " diamonds";
}
}  // namespace

GameObject& button(GameObject& offerCard, std::function<void()> press) {
    Button& b = uikit::button(offerCard, "openYesno", std::move(press), "", kBottom, {0, -24},
                              {170, 80}, kBlue);
    GameObject& o = b.gameObject();
    label(o, "Caption", "RESTORE", kTop, {0, 6}, {170, 40}, 30);
    label(o, "Price", price(), kBottom, {0, -6}, {170, 28}, 20, TextAlign::Center, kDiamond);
    return o;
}

Label& question(GameObject& confirmCard) {
    label(confirmCard, "Question", "Hearts back to 3 for " + price() + "?", kCentre, {0, -30},
          {520, 50}, 28);
    return label(confirmCard, "Message", "", kCentre, {0, 25}, {520, 40}, 26, TextAlign::Center,
                 kWarning);
}
}  // namespace restoreoffer
