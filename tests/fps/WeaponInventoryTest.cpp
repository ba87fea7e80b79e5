#include <gtest/gtest.h>

#include "fps/CPGuniventory.h"
#include "fps/GunScript.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/render/SafeArea.h"
#include "tests/fps/FpsRig.h"
#include "vocab/Tags.h"

namespace {
// Weapon templates by asset path, a hands animator on the guns, and an icon per name.
struct Armoury {
    explicit Armoury(const std::vector<std::string>& names) {
        for (const std::string& n : names) {
            Assets::registerTemplate(
                n, makeTemplate({n, tag::kUntagged, 0, glm::vec3(1.0f), [](GameObject& o) {
                                     auto& hands = o.addComponent<Animator>();
                                     o.addComponent<GunScript>().handsAnimator =
                                         Ref<Animator>(&hands);
                                 }}));
            Assets::registerImage("Weap_Icons/" + n + "_img", std::make_shared<Image>());
        }
    }
    ~Armoury() { Assets::clear(); }
};

struct InventoryRig {
    Armoury armoury;
    CPGuniventory* inv = nullptr;
    AudioSource* sound = nullptr;
    FpsRig rig;
    InventoryRig(const std::vector<std::string>& names, bool withSound = true)
        : armoury(names), rig([&](FpsRig& r) {
              GameObject& holder = r.scene().createObject("Inventory", &r.camera->transform());
              holder.transform().setLocalPosition({0, 0, 0.3f});
              inv = &holder.addComponent<CPGuniventory>();
              inv->gunsIHave = names;
              inv->beginPosition = {5, 5};
              inv->size = {10, 10};
              inv->spacing = 12;
              if (withSound) {
                  sound = &holder.addComponent<AudioSource>(SoundBank::get("weaponChange"));
                  inv->weaponChanging = Ref<AudioSource>(sound);
              }
          }) {}
    std::string held() const { return inv->currentGun ? inv->currentGun->name() : std::string(); }
    // Runs until the cooldown allows a switch.
    void settle() { rig.frames(75); }
    // One notch of the scroll wheel (positive: next) in one frame.
    void wheel(float notches) {
        Input::beginFrame(0.02f);
        Input::scroll(notches);
        rig.world->frames(1, 0.02f);
    }
};
}  // namespace

TEST(WeaponInventory, FirstWeaponHalfASecondInAndIconsAfterTheFirstFrame) {
    InventoryRig r({"GunA", "GunB", "GunC"});
    r.rig.frames(1);
    ASSERT_EQ(r.inv->icons.size(), 3u);
    EXPECT_NE(r.inv->icons[2], nullptr);
    r.rig.frames(22);  // 0.46 s
    EXPECT_EQ(r.held(), "");
    r.rig.frames(3);
    EXPECT_EQ(r.held(), "GunA(Clone)");
    EXPECT_NEAR(
        glm::distance(r.inv->currentGun->transform().position(), r.inv->transform().position()),
        0.0f, 1e-4f);
    EXPECT_EQ(r.inv->currentGun->transform().parent(), nullptr);
}

// Next (key E, wheel up) and back (wheel down) wrap around; the new weapon comes after the
// 0.8 s put-away of a gun. The arrows walk and switch nothing.
TEST(WeaponInventory, NextAndBackWrapAndTheNewGunComesAfterThePutAway) {
    InventoryRig r({"GunA", "GunB", "GunC"});
    r.settle();
    for (const char* walkingKey : {"UpArrow", "DownArrow", "W", "S"}) r.rig.tap(walkingKey);
    EXPECT_EQ(r.inv->counter(), 0);
    EXPECT_GT(r.inv->switchWeaponCooldown, CPGuniventory::kSwitchCooldown);
    r.wheel(-1.0f);
    EXPECT_EQ(r.inv->counter(), 2);
    r.rig.frames(38);  // 0.78 s in
    EXPECT_EQ(r.held(), "GunA(Clone)");
    EXPECT_TRUE(r.inv->currentGun->getComponent<GunScript>()->handsAnimator);
    r.rig.frames(3);
    EXPECT_EQ(r.held(), "GunC(Clone)");
    EXPECT_EQ(r.rig.countNamed("GunA(Clone)"), 0);

    r.settle();
    r.rig.tap("E");
    EXPECT_EQ(r.inv->counter(), 0);
    r.rig.frames(45);
    EXPECT_EQ(r.held(), "GunA(Clone)");
    r.settle();
    r.wheel(1.0f);
    EXPECT_EQ(r.inv->counter(), 1);
}

TEST(WeaponInventory, OneWeaponIsRecreatedBySwitching) {
    InventoryRig r({"GunA"});
    r.settle();
    Ref<GameObject> first = r.inv->currentGun;
    r.rig.tap("E");
    r.rig.frames(45);
    EXPECT_EQ(r.inv->counter(), 0);
    EXPECT_FALSE(first);
    EXPECT_EQ(r.held(), "GunA(Clone)");
}

// The cooldown: 1.0 s after a switch is too soon, 1.3 s is enough; Left Shift blocks every
// switch; key 1 on the first weapon does nothing and keeps the cooldown running; a number
// key picks its slot, and one past the list does nothing.
TEST(WeaponInventory, SwitchCooldownShiftAndSameSlotKey) {
    InventoryRig r({"GunA", "GunB", "GunC"});
    r.settle();
    r.rig.tap("E");
    EXPECT_EQ(r.inv->counter(), 1);
    r.rig.frames(49);  // 1.0 s after the switch
    r.rig.tap("E");
    EXPECT_EQ(r.inv->counter(), 1);
    r.rig.frames(14);  // 1.3 s
    r.rig.tap("E");
    EXPECT_EQ(r.inv->counter(), 2);

    r.settle();
    r.rig.key("LeftShift", true);
    r.rig.tap("E");
    EXPECT_EQ(r.inv->counter(), 2);
    r.rig.key("LeftShift", false);
    r.rig.tap("Alpha1");
    EXPECT_EQ(r.inv->counter(), 0);
    r.settle();
    const float cooldown = r.inv->switchWeaponCooldown;
    r.rig.tap("Alpha1");
    EXPECT_GT(r.inv->switchWeaponCooldown, cooldown);
    r.rig.tap("Alpha2");
    EXPECT_EQ(r.inv->counter(), 1);
    r.settle();
    r.rig.tap("Alpha3");
    EXPECT_EQ(r.inv->counter(), 2);
    r.settle();
    r.rig.tap("Alpha4");
    EXPECT_EQ(r.inv->counter(), 2);
    EXPECT_GT(r.inv->switchWeaponCooldown, CPGuniventory::kSwitchCooldown);
}

// A weapon named with neither "Gun" nor "Sword" cannot be switched away from: the counter
// and cooldown change and the sound plays, the weapon stays. A sword is put away in 0.85 s.
TEST(WeaponInventory, UnknownWeaponsStayAndSwordsTakeLonger) {
    InventoryRig stick({"Stick", "GunB"});
    stick.settle();
    Ref<GameObject> held = stick.inv->currentGun;
    stick.sound->stop();
    stick.rig.tap("E");
    EXPECT_EQ(stick.inv->counter(), 1);
    EXPECT_LT(stick.inv->switchWeaponCooldown, 0.1f);
    EXPECT_TRUE(stick.sound->isPlaying());
    stick.rig.frames(60);
    EXPECT_TRUE(held);
    EXPECT_EQ(stick.held(), "Stick(Clone)");

    InventoryRig sword({"Sword", "GunB"});
    sword.settle();
    sword.rig.tap("E");
    sword.rig.frames(40);  // 0.82 s
    EXPECT_EQ(sword.held(), "Sword(Clone)");
    sword.rig.frames(3);
    EXPECT_EQ(sword.held(), "GunB(Clone)");
}

TEST(WeaponInventory, IconStripRectangles) {
    InventoryRig r({"GunA", "GunB", "GunC"});
    r.settle();
    r.rig.tap("Alpha2");
    r.rig.frames(45);
    ASSERT_EQ(r.held(), "GunB(Clone)");
    struct Expect {
        float x, y, w, h;
    };
    const Expect horizontal[] = {{60, 35, 80, 30}, {170, 25, 100, 50}, {300, 35, 80, 30}};
    for (int i = 0; i < 3; ++i) {
        const ScreenRect q = r.inv->iconRect(i, {1000, 500});
        EXPECT_FLOAT_EQ(q.x, horizontal[i].x) << i;
        EXPECT_FLOAT_EQ(q.y, horizontal[i].y) << i;
        EXPECT_FLOAT_EQ(q.width, horizontal[i].w) << i;
        EXPECT_FLOAT_EQ(q.height, horizontal[i].h) << i;
    }
    r.inv->menuStyle = MenuStyle::vertical;  // step 12% of 500 = 60 down; no sideways inset
    const ScreenRect third = r.inv->iconRect(2, {1000, 500});
    EXPECT_FLOAT_EQ(third.x, 50.0f);
    EXPECT_FLOAT_EQ(third.y, 25.0f + 10.0f + 120.0f);

    // A camera cut-out on the left and a gesture bar below: the strip lays out inside what
    // is left, as it does on the whole of a screen without insets.
    SafeArea::setMargin({200, 0, 0, 100});
    const ScreenRect inCutOut = r.inv->iconRect(0, {1000, 500});
    SafeArea::setMargin({});
    EXPECT_FLOAT_EQ(inCutOut.x, 200.0f + 40.0f);  // 5% of 800 past the cut-out
    EXPECT_FLOAT_EQ(inCutOut.y, 20.0f + 10.0f);

    Draw2D::clear();
    r.inv->onGUI();
    EXPECT_EQ(Draw2D::quads().size(), 3u);
    Draw2D::clear();
}

TEST(WeaponInventory, EmptyListAndMissingSoundAreLogged) {
    LogCapture log;
    InventoryRig empty({});
    empty.rig.frames(40);
    EXPECT_TRUE(log.contains("No guns in the inventory"));
    EXPECT_EQ(empty.held(), "");

    InventoryRig quiet({"GunA"}, false);
    quiet.rig.frames(30);
    EXPECT_TRUE(log.contains("Missing Weapon Changing music clip."));
    EXPECT_EQ(quiet.held(), "GunA(Clone)");
}
