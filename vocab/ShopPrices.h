#pragma once
// The shop's price list: every offer once, with its button operation, its price and currency,
// what it grants and its level limit. The shop's operations, the panel's captions and the
// other heart offers (the level's and the main menu's) all read it from here.
#include "vocab/SaveKeys.h"

namespace offer {
enum class Currency { Gold, Diamonds };

// The saved key a currency is paid from.
constexpr const char* walletKey(Currency c) {
    return c == Currency::Gold ? savekey::kGold : savekey::kKimcuong;
}

// One change a purchase makes to a saved key: add the amount, or replace the value with it.
struct Grant {
    enum Change { Add, Set };
    const char* key = nullptr;  // none: the slot is unused
    Change change = Add;
    bool isFloat = false;  // written as a float key, else as an integer (the amount is whole)
    float amount = 0.0f;
};

struct ShopOffer {
    static constexpr int kMaxGrants = 2;
    const char* operation;  // the panel button's operation
    int price;
    Currency currency;
    Grant grants[kMaxGrants];  // written in this order once the price is paid
    // Refused with the max-level message while this key reads above limit (a level equal to
    // its limit still allows one more step); none: no limit.
    const char* limitKey = nullptr;
    int limit = 0;
};

constexpr Grant add(const char* key, int amount) {
    return {key, Grant::Add, false, static_cast<float>(amount)};
}
constexpr Grant addFloat(const char* key, float amount) {
    return {key, Grant::Add, true, amount};
}
constexpr Grant set(const char* key, int amount) {
    return {key, Grant::Set, false, static_cast<float>(amount)};
}
constexpr Grant setFloat(const char* key, float amount) {
    return {key, Grant::Set, true, amount};
}

namespace k = savekey;
constexpr Currency kInGold = Currency::Gold;
constexpr Currency kInDiamonds = Currency::Diamonds;

// clang-format off
//                                              operation             price currency     grants                                                  limit
// Diamonds for gold.
inline constexpr ShopOffer kBuyGold50{          "buyGold50",            5, kInDiamonds, {add(k::kGold, 50)}};
inline constexpr ShopOffer kBuyGold120{         "buyGold120",          10, kInDiamonds, {add(k::kGold, 120)}};
inline constexpr ShopOffer kBuyGold200{         "buyGold200",          15, kInDiamonds, {add(k::kGold, 200)}};
// Guns, for diamonds: each replaces that gun's ammunition with its starting amount.
inline constexpr ShopOffer kBuyGunSungAK{       "buyGunSungAK",        20, kInDiamonds, {set(k::kBuysungak, 1), set(k::kDanak, 50)}};
inline constexpr ShopOffer kBuyGunsungLaser{    "buyGunsungLaser",     40, kInDiamonds, {set(k::kBuysunglaser, 1), setFloat(k::kDanlaser, 10)}};
inline constexpr ShopOffer kBuyGunsungBapchuoi{ "buyGunsungBapchuoi",  60, kInDiamonds, {set(k::kBuysungrocket, 1), set(k::kDanbapchuoi, 2)}};
// Ammunition, for gold.
inline constexpr ShopOffer kBuyBLsungluc{       "buyBLsungluc",        30, kInGold,     {add(k::kDansungluc, 100)}};
inline constexpr ShopOffer kBuyBLAK{            "buyBLAK",             60, kInGold,     {add(k::kDanak, 100)}};
inline constexpr ShopOffer kBuyBLLaser{         "buyBLLaser",         150, kInGold,     {addFloat(k::kDanlaser, 20)}};
inline constexpr ShopOffer kBuyBLBapchuoi{      "buyBLBapchuoi",      200, kInGold,     {add(k::kDanbapchuoi, 1)}};
// Upgrades, for gold, up to a level limit.
inline constexpr ShopOffer kUpLevelGunSungluc{  "upLevelGunSungluc",   40, kInGold,     {add(k::kLevelsungluc, 1)},                             k::kLevelsungluc, 10};
inline constexpr ShopOffer kUpLevelGunAK{       "upLevelGunAK",       100, kInGold,     {add(k::kLevelsungak, 1)},                              k::kLevelsungak, 15};
inline constexpr ShopOffer kUpLevelGunLaser{    "upLevelGunLaser",    150, kInGold,     {add(k::kLevelsunglaser, 1)},                           k::kLevelsunglaser, 15};
inline constexpr ShopOffer kBuyGiap{            "buyGiap",             50, kInGold,     {addFloat(k::kMauhero, 20), add(k::kLevelarmor, 1)},    k::kLevelarmor, 10};
inline constexpr ShopOffer kBuySpeed{           "buySpeed",            50, kInGold,     {addFloat(k::kMinspeed, 0.2f), add(k::kLevelspeed, 1)}, k::kLevelspeed, 10};
// Consumables and hearts, for gold. The level's and the menu's heart offers sell the same heart.
inline constexpr ShopOffer kBuyMap{             "buyMap",              30, kInGold,     {add(k::kUsemap, 1)}};
inline constexpr ShopOffer kBuyPin{             "buyPin",              20, kInGold,     {addFloat(k::kUsedenpin, 10)}};
inline constexpr ShopOffer kBuyHeart{           "buyHeart",            50, kInGold,     {add(k::kHeart, 1)}};
// The heart offers' restore (the level's YES is "ShowYesGetheart", the menu's "clickYes"): the
// hearts back to 3 for diamonds, only while fewer are left; not on the shop panel.
inline constexpr ShopOffer kRestoreHearts{      "ShowYesGetheart",     10, kInDiamonds, {set(k::kHeart, 3)}};
// clang-format on

// Every offer of the shop panel, in the panel's order.
inline constexpr const ShopOffer* kAll[] = {
    &kBuyGold50,
    &kBuyGold120,
    &kBuyGold200,
    &kBuyGunSungAK,
    &kBuyGunsungLaser,
    &kBuyGunsungBapchuoi,
    &kBuyBLsungluc,
    &kBuyBLAK,
    &kBuyBLLaser,
    &kBuyBLBapchuoi,
    &kUpLevelGunSungluc,
    &kUpLevelGunAK,
    &kUpLevelGunLaser,
    &kBuyGiap,
    &kBuySpeed,
    &kBuyMap,
    &kBuyPin,
    &kBuyHeart,
};
}  // namespace offer
