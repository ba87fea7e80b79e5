/*
 * Builds the shop panel from one table: each row of kItems becomes a tile with its picture, text,
 * price button and, for some rows, a live count. Rows name ShoppingMNG fields and operations
 * through member pointers, so the tile code can hand finished labels and objects to the shop
 * without a case per item. A press runs the shop's operation, then compares the wallet before and
 * after to choose the toast. The shop component must exist before the header and tiles, and the
 * toast before the tiles, since every buy button keeps a reference to it.
 */
#include "content/maze/MazeShop.h"

#include <functional>
#include <string>

#include "content/common/Icons.h"
#include "content/common/ShopItemState.h"
#include "content/common/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Toast.h"
#include "progress/ShoppingMNG.h"
#include "vocab/ShopPrices.h"

namespace mazecontent {
namespace {
using namespace uikit;

const glm::vec4 kOwned{0.45f, 0.95f, 0.55f, 1.0f};
// The grid of item tiles: three columns of six, under the header; beneath the grid a band
// of its own for the toast, so a message never hides a tile's button.
constexpr float kTileWidth = 388.0f;
constexpr float kTileHeight = 82.0f;
constexpr float kTileGap = 6.0f;
constexpr float kGridTop = 84.0f;
// Six tiles and the five gaps between them: 6 * 82 + 5 * 6 = 522.
constexpr float kGridHeight = 6 * kTileHeight + 5 * kTileGap;
constexpr float kToastBand = 64.0f;
constexpr float kToastBottom = 10.0f;  // from the card's bottom edge
// Three tiles, two gaps and a margin of 20 on each side: 1164 + 12 + 40 = 1216.
constexpr float kCardWidth = 3 * kTileWidth + 2 * kTileGap + 40;
constexpr float kCardHeight = 700.0f;
// With the present sizes the tiles end at 84 + 522 = 606, or 614 with the clearance of 8, and the
// band starts at 700 - 10 - 64 = 626, so 12 units remain before the build stops.
static_assert(kGridTop + kGridHeight + 8.0f <= kCardHeight - kToastBottom - kToastBand,
              "the toast's band lies below the tiles");

// The row refers to its offer and priceButton passes that offer's address on, so an offer has to
// outlive the panel. Fields left out of a row keep the defaults below, which switch off the count
// and the ownership mark.
struct Item {
    const offer::ShopOffer& offer;  // operation, price, currency, what it grants, its limit
    void (ShoppingMNG::*buy)();
    const VectorIcon& (*art)();
    const char* title;
    // What the purchase gives; "#" stands for the amount of the offer's grant `shown`.
    const char* detail;
    // Index into the offer's grants: 1 in the gun rows, whose detail quotes the second grant, and
    // 0 elsewhere. It must lie within that offer's grants, as detailOf does not check it.
    int shown = 0;
    Ref<Label> ShoppingMNG::*stat = nullptr;  // a count the refresh writes, shown on the tile
    const char* statCaption = "";
    Ref<GameObject> ShoppingMNG::*locked = nullptr;  // gun purchases: the buy button
    Ref<GameObject> ShoppingMNG::*owned = nullptr;   // ... and the "owned" mark
};

// Order is layout: the first six rows fill the left column, the next six the middle one. The 18
// rows fill the grid exactly, so a further one would start a fourth column outside it.
const Item kItems[] = {
    {offer::kBuyGold50, &ShoppingMNG::buyGold50, icons::gold, "Pouch of gold", "+# gold"},
    {offer::kBuyGold120, &ShoppingMNG::buyGold120, icons::gold, "Bag of gold", "+# gold"},
    {offer::kBuyGold200, &ShoppingMNG::buyGold200, icons::gold, "Chest of gold", "+# gold"},
    {offer::kBuyGunSungAK, &ShoppingMNG::buyGunSungAK, icons::rifle, "Rifle", "+# rounds", 1,
     nullptr, "", &ShoppingMNG::obj1, &ShoppingMNG::obj2},
    {offer::kBuyGunsungLaser, &ShoppingMNG::buyGunsungLaser, icons::laser, "Laser", "+# s of beam",
     1, nullptr, "", &ShoppingMNG::obj3, &ShoppingMNG::obj4},
    {offer::kBuyGunsungBapchuoi, &ShoppingMNG::buyGunsungBapchuoi, icons::launcher, "Launcher",
     "+# rockets", 1, nullptr, "", &ShoppingMNG::obj5, &ShoppingMNG::obj6},
    {offer::kBuyBLsungluc, &ShoppingMNG::buyBLsungluc, icons::bullets, "Pistol rounds", "+#", 0,
     &ShoppingMNG::blsunglucText, "have"},
    {offer::kBuyBLAK, &ShoppingMNG::buyBLAK, icons::bullets, "Rifle rounds", "+#", 0,
     &ShoppingMNG::blsungakText, "have"},
    {offer::kBuyBLLaser, &ShoppingMNG::buyBLLaser, icons::bolt, "Laser energy", "+# s", 0,
     &ShoppingMNG::blsunglaserText, "have"},
    {offer::kBuyBLBapchuoi, &ShoppingMNG::buyBLBapchuoi, icons::launcher, "Rocket", "+#", 0,
     &ShoppingMNG::blsungrocketText, "have"},
    {offer::kUpLevelGunSungluc, &ShoppingMNG::upLevelGunSungluc, icons::pistol, "Pistol upgrade",
     "Damage", 0, &ShoppingMNG::damageSL},
    {offer::kUpLevelGunAK, &ShoppingMNG::upLevelGunAK, icons::rifle, "Rifle upgrade", "Damage", 0,
     &ShoppingMNG::damageAK},
    {offer::kUpLevelGunLaser, &ShoppingMNG::upLevelGunLaser, icons::laser, "Laser upgrade",
     "Damage", 0, &ShoppingMNG::damageLaser},
    {offer::kBuyGiap, &ShoppingMNG::buyGiap, icons::shield, "Armour", "+# max health"},
    {offer::kBuySpeed, &ShoppingMNG::buySpeed, icons::speed, "Speed", "+# speed"},
    {offer::kBuyMap, &ShoppingMNG::buyMap, icons::map, "Map view", "+#", 0, &ShoppingMNG::mapText,
     "have"},
    {offer::kBuyPin, &ShoppingMNG::buyPin, icons::battery, "Battery", "+# s", 0,
     &ShoppingMNG::pinText, "have"},
    {offer::kBuyHeart, &ShoppingMNG::buyHeart, icons::heart, "Heart", "+#", 0,
     &ShoppingMNG::heartText, "have"},
};

bool inDiamonds(const Item& item) {
    return item.offer.currency == offer::Currency::Diamonds;
}

// The detail with its "#" replaced by the amount the offer grants.
std::string detailOf(const Item& item) {
    std::string text = item.detail;
    std::size_t at = text.find('#');
    // The upgrade rows say only "Damage", with no "#", and pass through unchanged.
    if (at == std::string::npos) return text;
    // Replaces just the one character, so an amount written as 50 turns "+# gold" into "+50 gold".
    return text.replace(at, 1, Label::format(item.offer.grants[item.shown].amount, ""));
}

// A buy button's press: the shop's operation, then a toast that says what happened (every
// operation pays when it succeeds, so an unchanged balance is a refusal, whose reason the
// shop has just written into its message line).
std::function<void()> buyAndTell(ShoppingMNG& shop, const Item& item, Toast& toast) {
    // The press can come long after this call, so the closure holds Refs, checked on use, and
    // copies of the row's values instead of the row itself.
    Ref<ShoppingMNG> ref(shop);
    Ref<Toast> say(toast);
    auto op = item.buy;
    const char* currency = offer::walletKey(item.offer.currency);
    std::string title = item.title;
    return [ref, say, op, currency, title] {
        ShoppingMNG* s = ref.get();
        if (!s) return;
        // Read before the operation, in the currency the offer is priced in: a balance that goes
        // from 100 to 70 means a sale, and one still at 100 a refusal.
        int before = Prefs::getInt(currency);
        (s->*op)();
        Toast* t = say.get();
        if (!t) return;
        if (Prefs::getInt(currency) < before) {
            t->show("Bought: " + title, ToastKind::Success);
        } else if (Label* message = s->error.get()) {
            t->show(message->text, ToastKind::Refusal);
        }
    };
}

// Fills the right-hand slot of a tile with the buy button, its price and its MAX mark, and hands
// these with the offer to a ShopItemState on the tile.
void priceButton(GameObject& t, ShoppingMNG& shop, const Item& item, Toast& toast) {
    Button& b = button(t, item.offer.operation, buyAndTell(shop, item, toast), "", kRight, {-12, 0},
                       {124, 66}, style::kPrimary);
    b.sound = "buy";
    GameObject& o = b.gameObject();
    glm::vec4 currencyColour = inDiamonds(item) ? style::kDiamond : style::kGold;
    GameObject& group = cover(o, "Price");
    icon(group, "Icon", inDiamonds(item) ? icons::diamond() : icons::gold(), kLeft, {12, 0},
         {30, 30});
    Label& price = strong(group, "Amount", std::to_string(item.offer.price), kLeft, {46, 0},
                          {68, 44}, style::kBody, TextAlign::Left);
    Label& max = strong(o, "Max", "MAX", kCentre, {0, 0}, {100, 44}, style::kBody,
                        TextAlign::Center, style::kTextMuted);
    max.gameObject().setActive(false);
    ShopItemState& state = t.addComponent<ShopItemState>();
    state.buy = Ref<Button>(b);
    state.price = Ref<Label>(price);
    state.priceGroup = Ref<GameObject>(group);
    state.maxMark = Ref<GameObject>(max.gameObject());
    state.offer = &item.offer;
    state.currencyColor = currencyColour;
    state.readyColor = style::kText;
    // Tests locked alone but writes through owned as well, so a row must set both or neither. The
    // mark has the button's place and size, so either of the two fills the slot.
    if (item.locked) {
        shop.*item.locked = Ref<GameObject>(o);
        GameObject& mark = box(t, "Owned", kRight, {-12, 0}, {124, 66});
        icon(mark, "Check", icons::check(), kLeft, {6, 0}, {30, 30});
        strong(mark, "Text", "OWNED", kLeft, {38, 0}, {84, 40}, style::kLabel, TextAlign::Left,
               kOwned);
        shop.*item.owned = Ref<GameObject>(mark);
    }
}

void tile(GameObject& grid, ShoppingMNG& shop, int index, const Item& item, Toast& toast) {
    // Integer division fills the columns from top to bottom: index 7 gives column 1, row 1, placed
    // at (394, 88).
    int column = index / 6, row = index % 6;
    glm::vec2 at{static_cast<float>(column) * (kTileWidth + kTileGap),
                 static_cast<float>(row) * (kTileHeight + kTileGap)};
    GameObject& t = box(grid, std::string("Item_") + item.offer.operation, kTopLeft, at,
                        {kTileWidth, kTileHeight});
    tileSurface(t);
    GameObject& well = box(t, "IconWell", kLeft, {10, 0}, {68, 68});
    wellSurface(well, 16);
    icon(well, "Icon", item.art(), kCentre, {0, 0}, {54, 54});
    // The text starts 10 past the icon well (10 + 68 + 10) and stops 10 short of the button: 388 -
    // 88 - 124 - 12 - 10 = 154.
    const float left = 88.0f, width = kTileWidth - left - 124 - 12 - 10;
    strong(t, "Title", item.title, kTopLeft, {left, 10}, {width, 34}, style::kLabel,
           TextAlign::Left);
    const std::string what = detailOf(item);
    Label& detail = label(t, "Detail", what, kBottomLeft, {left, -10}, {width, 30}, style::kCaption,
                          TextAlign::Left, style::kTextMuted);
    detail.shrinkToFit = true;
    if (item.stat) {
        // What the player has now (or deals now), after the detail on the same line.
        float used = Label::measure(what, style::kCaption).x + 10.0f;
        // Tests the first character, so an empty caption takes no room; the pointer itself must
        // not be null. A detail 60 wide gives used = 70, then 116 with the caption, leaving 38 of
        // the 154 for the number.
        if (*item.statCaption) {
            label(t, "StatCaption", item.statCaption, kBottomLeft, {left + used, -10}, {46, 30},
                  style::kCaption, TextAlign::Left, style::kTextMuted);
            used += 46.0f;
        }
        // Stores the label in the shop field the row names; the "0" stands until the shop writes a
        // value.
        shop.*item.stat =
            Ref<Label>(strong(t, "Stat", "0", kBottomLeft, {left + used, -10}, {width - used, 30},
                              style::kLabel, TextAlign::Left, style::kText));
    }
    priceButton(t, shop, item, toast);
}

void header(GameObject& card, ShoppingMNG& shop) {
    icon(card, "Bag", icons::bag(), kTopLeft, {24, 18}, {52, 52});
    strong(card, "Title", "SHOP", kTopLeft, {86, 16}, {200, 56}, 44, TextAlign::Left,
           style::kAccent);
    const glm::vec2 size{176, 54};
    shop.goldText =
        Ref<Label>(counter(card, "Gold", icons::gold(), style::kGold, kTop, {-96, 18}, size));
    shop.kimcuongText = Ref<Label>(
        counter(card, "Diamonds", icons::diamond(), style::kDiamond, kTop, {96, 18}, size));
    iconButton(
        card, "tatShopping",
        [ref = Ref<ShoppingMNG>(shop)] {
            if (ShoppingMNG* s = ref.get()) s->tatShopping();
        },
        icons::close(), "CLOSE", kTopRight, {-20, 14}, {170, 62}, style::kDanger)
        .sound = "back";
}

Toast& toast(GameObject& card) {
    GameObject& o = box(card, "Toast", kBottom, {0, -kToastBottom}, {kCardWidth - 80, kToastBand});
    Toast& t = o.addComponent<Toast>();
    // The looks are indexed by ToastKind and keep the address of an icon, so the icons must
    // outlive the toast; this kind has none.
    t.looks[static_cast<int>(ToastKind::Info)] = {style::kTile, style::kText, nullptr};
    t.looks[static_cast<int>(ToastKind::Success)] = {
        {0.1f, 0.42f, 0.24f, 0.97f}, style::kText, &icons::check()};
    t.looks[static_cast<int>(ToastKind::Refusal)] = {
        {0.5f, 0.12f, 0.16f, 0.97f}, style::kText, &icons::close()};
    t.fontSize = style::kBody;
    t.fadeSeconds = 0.12f;
    return t;
}
}  // namespace

GameObject& buildShop(GameObject& root) {
    GameObject& shade = cover(root, "ShopPanel");
    panel(shade, style::kScrim);
    shade.addComponent<Modal>();
    ShoppingMNG& shop = shade.addComponent<ShoppingMNG>();
    GameObject& card =
        box(safeRoot(shade, "Safe", 0.0f), "Card", kCentre, {0, 0}, {kCardWidth, kCardHeight});
    cardSurface(card);
    header(card, shop);
    GameObject& grid =
        box(card, "Items", kTopLeft, {20, kGridTop}, {3 * kTileWidth + 2 * kTileGap, kGridHeight});
    // The shop's message line keeps the last refusal as the shop's state; the player reads
    // it in the toast, which comes and goes.
    Label& message = label(card, "Message", "", kBottom, {0, -14}, {900, 40}, style::kBody);
    message.gameObject().setActive(false);
    shop.error = Ref<Label>(message);
    Toast& say = toast(card);
    int index = 0;
    for (const Item& item : kItems) tile(grid, shop, index++, item, say);
    // Hidden only once the whole panel is wired. The caller receives the shade, the parent of the
    // card, so showing that one object brings back the scrim and the tiles together.
    shade.setActive(false);
    return shade;
}
}  // namespace mazecontent
