#include <gtest/gtest.h>

#include <string>

#include "content/common/UiKit.h"
#include "content/maze/MazeShop.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiModule.h"
#include "tests/support/TempStore.h"
#include "tests/support/TestWorld.h"
#include "vocab/ShopPrices.h"

namespace {
GameObject* childNamed(GameObject& parent, const std::string& name) {
    for (Transform* c : parent.transform().children()) {
        if (c->gameObject().name() == name) return &c->gameObject();
    }
    return nullptr;
}
}  // namespace

// The panel's captions come from the price list the operations charge by: every offer has
// its tile, its buy button and its price in its currency.
TEST(ShopPanel, EveryOfferShowsThePriceItIsSoldFor) {
    TempStore save;
    GameObject* shopPanel = nullptr;
    TestWorld world([&](Scene& s) {
        shopPanel = &mazecontent::buildShop(uikit::canvas(s, "ShopCanvas", 2));
        shopPanel->setActive(true);
    });
    world.frames(1);
    GameObject* grid = childNamed(*childNamed(*shopPanel, "Card"), "Items");
    ASSERT_NE(grid, nullptr);
    for (const offer::ShopOffer* o : offer::kAll) {
        SCOPED_TRACE(o->operation);
        GameObject* tile = childNamed(*grid, std::string("Item_") + o->operation);
        ASSERT_NE(tile, nullptr);
        GameObject* price = childNamed(*tile, "Price");
        ASSERT_NE(price, nullptr);
        const char* currency = o->currency == offer::Currency::Gold ? " gold" : " diamonds";
        EXPECT_EQ(price->getComponent<Label>()->text, std::to_string(o->price) + currency);
        Button* buy = UiModule::findButton(world.scene(), o->operation);
        ASSERT_NE(buy, nullptr);
        EXPECT_EQ(&buy->gameObject().transform().parent()->gameObject(), tile);
    }
    EXPECT_EQ(grid->transform().childCount(), std::size(offer::kAll));
}
