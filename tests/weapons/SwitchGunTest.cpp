/*
 * Drives the gun selector and its button marks through frames of a small test world. A button call
 * only takes effect when the selector next runs, so the tests call, step one frame and then
 * compare a string of active flags. The last test is separate and times how long self-removing
 * objects live.
 */
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "tests/support/TestWorld.h"
#include "weapons/DestroyAfterTimeParticle.h"
#include "weapons/SelectedGunMark.h"
#include "weapons/SwitchGun.h"

namespace {
struct Rack {
    // Owns the scene; the raw pointers below stay usable only while this world lives.
    std::unique_ptr<TestWorld> world;
    SwitchGun* selector = nullptr;
    std::vector<GameObject*> guns;
    Rack() {
        world = std::make_unique<TestWorld>([this](Scene& s) {
            GameObject& root = s.createObject("Weapons");
            selector = &root.addComponent<SwitchGun>();
            // Creation order gives each gun its place in the flag string, from the pistol first to
            // the laser last.
            for (const char* name : {"Pistol", "Rifle", "Launcher", "Laser"}) {
                guns.push_back(&s.createObject(name, &root.transform()));
            }
        });
    }
    // One digit per gun in child order, so "0100" means only the rifle is active.
    std::string active() const {
        std::string out;
        for (GameObject* g : guns) out += g->activeSelf() ? '1' : '0';
        return out;
    }
};
}  // namespace

TEST(SwitchGun, ButtonsChooseTheChildTheNextFrame) {
    Rack r;
    r.world->frames(1);
    EXPECT_EQ(r.active(), "1000");
    const struct {
        void (SwitchGun::*button)();
        const char* expected;
    } cases[] = {{&SwitchGun::sungAK, "0100"},
                 {&SwitchGun::sungbapchuoi, "0010"},
                 {&SwitchGun::laser, "0001"},
                 {&SwitchGun::laser, "0001"},
                 {&SwitchGun::sungluc, "1000"}};
    // The cases share one rack, so each starts from the previous choice; the repeated laser shows
    // that choosing the gun in hand keeps it.
    for (const auto& c : cases) {
        std::string before = r.active();
        (r.selector->*c.button)();
        EXPECT_EQ(r.active(), before) << "the switch waits for the selector's frame";
        r.world->frames(1);
        EXPECT_EQ(r.active(), c.expected);
    }
}

TEST(SwitchGun, KeepsExactlyItsChoiceActiveAndNonePastTheLast) {
    Rack r;
    r.world->frames(1);
    r.guns[2]->setActive(true);  // something else turns a gun on
    r.world->frames(1);
    EXPECT_EQ(r.active(), "1000");
    // The four children have indices 0 to 3, so 4 matches none of them.
    r.selector->selectWeapon = 4;
    r.world->frames(1);
    EXPECT_EQ(r.active(), "0000");
}

// Each gun button's frame shows while its gun is the choice, from the frame of the switch.
TEST(SwitchGun, InHandMarksFollowTheChoice) {
    Rack r;
    std::vector<GameObject*> marks;
    for (int i = 0; i < 4; ++i) {
        GameObject& button = r.world->scene().createObject("Button" + std::to_string(i));
        marks.push_back(&r.world->scene().createObject("Frame", &button.transform()));
        auto& m = button.addComponent<SelectedGunMark>();
        m.selector = Ref<SwitchGun>(r.selector);
        m.index = i;
        // The selector turns its own children on and off, while each mark here hangs under a
        // separate button and is switched by that button's component.
        m.mark = Ref<GameObject>(marks.back());
    }
    auto shown = [&] {
        std::string out;
        for (GameObject* m : marks) out += m->activeSelf() ? '1' : '0';
        return out;
    };
    r.world->frames(1);
    EXPECT_EQ(shown(), "1000");
    r.selector->laser();
    r.world->frames(1);
    EXPECT_EQ(shown(), "0001");
}

TEST(DestroyAfterTimeParticle, RemovesItsObjectAfterItsTime) {
    Ref<GameObject> shortLived, byDefault;
    TestWorld world([&](Scene& s) {
        GameObject& a = s.createObject("Flash");
        a.addComponent<DestroyAfterTimeParticle>().timeToDestroy = 0.1f;
        shortLived = Ref<GameObject>(a);
        GameObject& b = s.createObject("Effect");
        b.addComponent<DestroyAfterTimeParticle>();
        byDefault = Ref<GameObject>(b);
    });
    world.frames(4, 0.02f);  // started in the first frame: 0.06 s ago
    EXPECT_TRUE(shortLived);
    // Seven frames in total put the age at 6 * 0.02 = 0.12 s, past the 0.1 s set above.
    world.frames(3, 0.02f);
    EXPECT_FALSE(shortLived);
    world.frames(33, 0.02f);  // 0.78 s after its start
    EXPECT_TRUE(byDefault);
    // Frame 42 is 0.82 s after the start, so the default time must end between 0.78 and 0.82 s.
    world.frames(2, 0.02f);
    EXPECT_FALSE(byDefault);
}
