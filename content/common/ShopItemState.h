#pragma once
// Keeps a shop tile's buy button honest every frame: drawn as unavailable, with its price
// in the currency's colour, while the player cannot afford it; "MAX" once the item is at its
// level limit. The button still takes presses, so the shop can say why it refuses.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Button;
class Label;
namespace offer {
struct ShopOffer;
}

class ShopItemState : public Component {
public:
    Ref<Button> buy;
    Ref<Label> price;
    Ref<GameObject> priceGroup;  // the icon and the price, hidden at the limit
    Ref<GameObject> maxMark;
    const offer::ShopOffer* offer = nullptr;  // its price, currency and limit
    glm::vec4 currencyColor{1.0f};
    glm::vec4 readyColor{1.0f};  // the price's colour on an affordable button

    bool affordable() const;
    bool atLimit() const;
    void update() override;
};
