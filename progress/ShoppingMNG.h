#pragma once
// The shop panel's controller, on the panel's own object (the maze level's and the main
// menu's). It keeps no state: every operation reads and writes the saved keys at the press,
// by its offer in the price list (vocab/ShopPrices.h), testing a level limit first where there is
// one, then the balance; a refusal writes one of the three messages into `error` and changes
// nothing. While shown it redraws its labels from the keys every frame, also while the time scale
// is 0.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Label;
namespace offer {
struct ShopOffer;
}

class ShoppingMNG : public Component {
public:
    Ref<Label> kimcuongText, goldText, heartText, mapText, pinText;
    Ref<Label> blsunglucText, blsungakText, blsunglaserText, blsungrocketText;
    Ref<Label> error;
    // Switched by ownership: the first of each pair while the gun is not owned.
    Ref<GameObject> obj1, obj2;  // rifle
    Ref<GameObject> obj3, obj4;  // laser
    Ref<GameObject> obj5, obj6;  // launcher
    Ref<Label> damageSL, damageAK, damageLaser;

    void start() override;
    void update() override { refresh(); }
    // The per-frame refresh of the labels and the ownership objects.
    void refresh();

    // Diamonds for gold.
    void buyGold50();
    void buyGold120();
    void buyGold200();
    // Guns, for diamonds; each replaces that gun's ammunition with its starting amount.
    void buyGunSungAK();
    void buyGunsungLaser();
    void buyGunsungBapchuoi();
    // Ammunition, for gold.
    void buyBLsungluc();
    void buyBLAK();
    void buyBLLaser();
    void buyBLBapchuoi();
    // Upgrades, for gold, up to a level limit.
    void upLevelGunSungluc();
    void upLevelGunAK();
    void upLevelGunLaser();
    void buyGiap();
    void buySpeed();
    // Consumables and hearts, for gold.
    void buyMap();
    void buyPin();
    void buyHeart();
    // Closes the shop: clears the message, resumes time (scale 1) and hides the panel.
    void tatShopping();

private:
    void buy(const offer::ShopOffer& o);
    void say(const std::string& text);

    std::string thieugold = "You need more gold.";
    std::string thieukc = "You need more diamonds";
    std::string maxlevel = "Your Item is Max Level";
};
