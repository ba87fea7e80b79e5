#include <gtest/gtest.h>

#include <string>

#include "content/common/Icons.h"
#include "content/common/UiKit.h"
#include "content/maze/MazeShop.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiModule.h"
#include "tests/support/TempStore.h"
#include "tests/support/TestWorld.h"
#include "vocab/ShopPrices.h"

namespace {
// The first object of that name below parent, depth first.
GameObject* below(GameObject& parent, const std::string& name) {
    for (Transform* c : parent.transform().children()) {
        if (c->gameObject().name() == name) return &c->gameObject();
        if (GameObject* deeper = below(c->gameObject(), name)) return deeper;
    }
    return nullptr;
}
}  // namespace

// The panel's captions come from the price list the operations charge by: every offer has
// its tile and its buy button showing its price beside its currency's coin or gem.
TEST(ShopPanel, EveryOfferShowsThePriceItIsSoldFor) {
    TempStore save;
    GameObject* shopPanel = nullptr;
    TestWorld world([&](Scene& s) {
        shopPanel = &mazecontent::buildShop(uikit::canvas(s, "ShopCanvas", 2));
        shopPanel->setActive(true);
    });
    world.frames(1);
    GameObject* grid = below(*shopPanel, "Items");
    ASSERT_NE(grid, nullptr);
    for (const offer::ShopOffer* o : offer::kAll) {
        SCOPED_TRACE(o->operation);
        GameObject* tile = below(*grid, std::string("Item_") + o->operation);
        ASSERT_NE(tile, nullptr);
        Button* buy = UiModule::findButton(world.scene(), o->operation);
        ASSERT_NE(buy, nullptr);
        EXPECT_EQ(&buy->gameObject().transform().parent()->gameObject(), tile);
        GameObject* amount = below(buy->gameObject(), "Amount");
        GameObject* coin = below(buy->gameObject(), "Icon");
        ASSERT_TRUE(amount && coin);
        EXPECT_EQ(amount->getComponent<Label>()->text, std::to_string(o->price));
        const VectorIcon& currency =
            o->currency == offer::Currency::Gold ? icons::gold() : icons::diamond();
        EXPECT_EQ(coin->getComponent<Icon>()->icon, &currency);
    }
    EXPECT_EQ(grid->transform().childCount(), std::size(offer::kAll));
}
