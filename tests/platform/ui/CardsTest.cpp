#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Panel.h"
#include "tests/platform/ui/UiTestScene.h"

namespace {
struct Cards {
    Ref<GameObject> offer, notice, loading;
    int offerClicks = 0, noticeClicks = 0;
};

// A full-screen card with a dim backdrop and one button at the centre.
GameObject& card(Scene& scene, GameObject& canvas, const std::string& name, int& clicks,
                 int priority = 0) {
    GameObject& shade = scene.createObject(name, &canvas.transform());
    shade.addComponent<UiRect>().stretch();
    shade.addComponent<Panel>().color = {0, 0, 0, 0.8f};
    shade.addComponent<Modal>().priority = priority;
    GameObject& b = addRect(scene, shade, name + "Button", {0.5f, 0.5f}, {0, 0}, {200, 80});
    b.addComponent<Panel>();
    b.addComponent<Button>(name, [&clicks] { ++clicks; });
    shade.setActive(false);
    return shade;
}

bool drawn(Scene& scene, const GameObject& root) {
    auto placed = UiModule::layout(scene);
    return std::any_of(placed.begin(), placed.end(), [&](const UiModule::Placed& p) {
        return &p.element->gameObject() == &root;
    });
}
}  // namespace

// However many cards the game's rules have shown, the player sees one: the one shown last,
// unless one of higher priority (the loading panel) is up. The ones under it keep their
// state and come back, reachable again, when the one over them goes.
TEST(Cards, OneCardIsSeenAtATimeAndTheOneUnderComesBack) {
    Cards c;
    int loadingClicks = 0;
    UiWorld ui([&](Scene& s) {
        GameObject& canvas = addCanvas(s);
        c.offer = &card(s, canvas, "offer", c.offerClicks);
        c.notice = &card(s, canvas, "notice", c.noticeClicks);
        c.loading = &card(s, canvas, "loading", loadingClicks, 100);
    });
    Scene& scene = ui.scene();
    glm::vec2 centre{640, 360};

    c.offer->setActive(true);
    c.notice->setActive(true);  // over the offer, as a refused purchase shows it
    ui.frames(1);
    EXPECT_TRUE(drawn(scene, *c.notice));
    EXPECT_FALSE(drawn(scene, *c.offer));
    EXPECT_EQ(UiModule::findButton(scene, "offer"), nullptr);
    ui.tap(1, centre);
    EXPECT_EQ(c.noticeClicks, 1);
    EXPECT_EQ(c.offerClicks, 0);

    c.notice->setActive(false);
    ui.frames(1);
    EXPECT_TRUE(drawn(scene, *c.offer));
    ui.tap(1, centre);
    EXPECT_EQ(c.offerClicks, 1);

    // Shown again, a card comes to the top; the loading panel stays over all of them.
    c.loading->setActive(true);
    c.notice->setActive(true);
    ui.frames(1);
    EXPECT_TRUE(drawn(scene, *c.loading));
    EXPECT_FALSE(drawn(scene, *c.notice));
    EXPECT_EQ(Modal::top(scene), c.loading->getComponent<Modal>());
    EXPECT_EQ(Modal::active(scene).size(), 3u);
}
