#include "content/maze/MazeShop.h"

#include <functional>
#include <string>

#include "content/common/UiKit.h"
#include "content/maze/MazeColours.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UiImage.h"
#include "progress/ShoppingMNG.h"
#include "vocab/ShopPrices.h"

namespace mazecontent {
namespace {
using namespace uikit;

const glm::vec4 kShopMuted{0.78f, 0.8f, 0.85f, 1.0f};
const glm::vec4 kTile{0.12f, 0.15f, 0.24f, 0.95f};
const glm::vec4 kBuy{0.2f, 0.62f, 0.32f, 0.95f};
const glm::vec4 kOwned{0.35f, 0.9f, 0.45f, 1.0f};
// The grid of item tiles: three columns of six.
constexpr float kTileWidth = 386.0f;
constexpr float kTileHeight = 82.0f;
constexpr float kTileGap = 8.0f;
constexpr float kGridTop = 86.0f;

enum class Stat { None, Label, Owned };

struct Item {
    const offer::ShopOffer& offer;  // operation, price, currency and what it grants
    void (ShoppingMNG::*buy)();
    // The tile's title; "#" stands for the amount of the offer's grant `shown`.
    const char* title;
    int shown = 0;
    Ref<Label> ShoppingMNG::*stat = nullptr;  // a count the refresh writes, shown on the tile
    const char* statCaption = "";
    Ref<GameObject> ShoppingMNG::*locked = nullptr;  // gun purchases: the buy button
    Ref<GameObject> ShoppingMNG::*owned = nullptr;   // ... and the "owned" mark
};

const Item kItems[] = {
    {offer::kBuyGold50, &ShoppingMNG::buyGold50, "# gold"},
    {offer::kBuyGold120, &ShoppingMNG::buyGold120, "# gold"},
    {offer::kBuyGold200, &ShoppingMNG::buyGold200, "# gold"},
    {offer::kBuyGunSungAK, &ShoppingMNG::buyGunSungAK, "Rifle + # rounds", 1, nullptr, "",
     &ShoppingMNG::obj1, &ShoppingMNG::obj2},
    {offer::kBuyGunsungLaser, &ShoppingMNG::buyGunsungLaser, "Laser + # s of beam", 1, nullptr, "",
     &ShoppingMNG::obj3, &ShoppingMNG::obj4},
    {offer::kBuyGunsungBapchuoi, &ShoppingMNG::buyGunsungBapchuoi, "Launcher + # rockets", 1,
     nullptr, "", &ShoppingMNG::obj5, &ShoppingMNG::obj6},
    {offer::kBuyBLsungluc, &ShoppingMNG::buyBLsungluc, "# pistol rounds", 0,
     &ShoppingMNG::blsunglucText, "have"},
    {offer::kBuyBLAK, &ShoppingMNG::buyBLAK, "# rifle rounds", 0, &ShoppingMNG::blsungakText,
     "have"},
    {offer::kBuyBLLaser, &ShoppingMNG::buyBLLaser, "# s of laser", 0, &ShoppingMNG::blsunglaserText,
     "have"},
    {offer::kBuyBLBapchuoi, &ShoppingMNG::buyBLBapchuoi, "# rocket", 0,
     &ShoppingMNG::blsungrocketText, "have"},
    {offer::kUpLevelGunSungluc, &ShoppingMNG::upLevelGunSungluc, "Pistol upgrade", 0,
     &ShoppingMNG::damageSL, "damage"},
    {offer::kUpLevelGunAK, &ShoppingMNG::upLevelGunAK, "Rifle upgrade", 0, &ShoppingMNG::damageAK,
     "damage"},
    {offer::kUpLevelGunLaser, &ShoppingMNG::upLevelGunLaser, "Laser upgrade", 0,
     &ShoppingMNG::damageLaser, "damage"},
    {offer::kBuyGiap, &ShoppingMNG::buyGiap, "Armour +# health"},
    {offer::kBuySpeed, &ShoppingMNG::buySpeed, "Speed +#"},
    {offer::kBuyMap, &ShoppingMNG::buyMap, "Map view", 0, &ShoppingMNG::mapText, "have"},
    {offer::kBuyPin, &ShoppingMNG::buyPin, "# s of battery", 0, &ShoppingMNG::pinText, "have"},
    {offer::kBuyHeart, &ShoppingMNG::buyHeart, "Heart", 0, &ShoppingMNG::heartText, "have"},
};

// The title with its "#" replaced by the amount the offer grants.
std::string titleOf(const Item& item) {
    std::string title = item.title;
    std::size_t at = title.find('#');
    if (at == std::string::npos) return title;
    return title.replace(at, 1, Label::format(item.offer.grants[item.shown].amount, ""));
}

std::string priceOf(const offer::ShopOffer& o) {
    bool diamonds = o.currency == offer::Currency::Diamonds;
    return std::to_string(o.price) + (diamonds ? " diamonds" : " gold");
}

void tile(GameObject& grid, ShoppingMNG& shop, int index, const Item& item) {
    int column = index / 6, row = index % 6;
    glm::vec2 at{static_cast<float>(column) * (kTileWidth + kTileGap),
                 static_cast<float>(row) * (kTileHeight + kTileGap)};
    GameObject& t = box(grid, std::string("Item_") + item.offer.operation, kTopLeft, at,
                        {kTileWidth, kTileHeight});
    panel(t, kTile);
    label(t, "Title", titleOf(item), kTopLeft, {12, 6}, {250, 36}, 24, TextAlign::Left);
    bool diamonds = item.offer.currency == offer::Currency::Diamonds;
    glm::vec4 priceColour = diamonds ? kDiamond : kGold;
    GameObject& priceIcon = box(t, "PriceIcon", kBottomLeft, {12, -14}, {16, 16});
    priceIcon.addComponent<UiImage>().color = priceColour;
    label(t, "Price", priceOf(item.offer), kBottomLeft, {34, -6}, {170, 32}, 21, TextAlign::Left,
          priceColour);
    if (item.stat) {
        label(t, "StatCaption", item.statCaption, kBottomLeft, {176, -8}, {70, 28}, 16,
              TextAlign::Right, kShopMuted);
        shop.*item.stat = Ref<Label>(
            label(t, "Stat", "0", kBottomLeft, {250, -6}, {40, 32}, 22, TextAlign::Left));
    }
    Button& b = button(t, item.offer.operation, call(shop, item.buy), "BUY", kRight, {-10, 0},
                       {86, 60}, kBuy);
    if (item.locked) {
        shop.*item.locked = Ref<GameObject>(b.gameObject());
        GameObject& mark = box(t, "Owned", kRight, {-10, 0}, {86, 60});
        label(mark, "Text", "OWNED", kCentre, {0, 0}, {86, 40}, 20, TextAlign::Center, kOwned);
        shop.*item.owned = Ref<GameObject>(mark);
    }
}

void header(GameObject& card, ShoppingMNG& shop) {
    label(card, "Title", "SHOP", kTopLeft, {20, 14}, {200, 56}, 44, TextAlign::Left, kGold);
    const struct {
        const char* name;
        glm::vec4 colour;
        Ref<Label> ShoppingMNG::*field;
    } balances[] = {{"Gold", kGold, &ShoppingMNG::goldText},
                    {"Diamonds", kDiamond, &ShoppingMNG::kimcuongText}};
    for (int i = 0; i < 2; ++i) {
        float x = 300.0f + 190.0f * static_cast<float>(i);
        GameObject& icon =
            box(card, std::string(balances[i].name) + "Icon", kTopLeft, {x, 30}, {24, 24});
        icon.addComponent<UiImage>().color = balances[i].colour;
        shop.*balances[i].field =
            Ref<Label>(label(card, balances[i].name, "0", kTopLeft, {x + 32, 22}, {140, 40}, 32,
                             TextAlign::Left, balances[i].colour));
    }
    button(card, "tatShopping", call(shop, &ShoppingMNG::tatShopping), "CLOSE", kTopRight,
           {-16, 14}, {150, 60}, {0.72f, 0.2f, 0.2f, 0.95f});
}
}  // namespace

GameObject& buildShop(GameObject& root) {
    GameObject& shade = cover(root, "ShopPanel");
    panel(shade, {0, 0, 0, 0.7f});
    ShoppingMNG& shop = shade.addComponent<ShoppingMNG>();
    GameObject& card =
        box(shade, "Card", kCentre, {0, 0}, {3 * kTileWidth + 2 * kTileGap + 40, 700});
    panel(card, {0.06f, 0.08f, 0.13f, 0.98f});
    header(card, shop);
    GameObject& grid = box(card, "Items", kTopLeft, {20, kGridTop},
                           {3 * kTileWidth + 2 * kTileGap, 6 * kTileHeight});
    int index = 0;
    for (const Item& item : kItems) tile(grid, shop, index++, item);
    shop.error = Ref<Label>(label(card, "Message", "", kBottom, {0, -14}, {900, 40}, 28,
                                  TextAlign::Center, {1.0f, 0.45f, 0.4f, 1.0f}));
    shade.setActive(false);
    return shade;
}
}  // namespace mazecontent
