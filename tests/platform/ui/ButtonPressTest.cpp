#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "tests/platform/ui/UiTestScene.h"

// Every press reaches the press hook once (a finger's down, a key's or the automation's
// click), and while a finger holds the button it is drawn shrunk with its caption; a
// dimmed button draws as unavailable and still takes presses.
TEST(ButtonPress, HookOnEveryPressAndAPressedLook) {
    Ref<Button> button;
    Ref<Label> caption;
    int clicks = 0;
    UiWorld ui([&](Scene& s) {
        GameObject& canvas = addCanvas(s);
        GameObject& o = addRect(s, canvas, "Buy", {0.5f, 0.5f}, {0, 0}, {200, 100});
        o.addComponent<Panel>().disabledColor = {0.3f, 0.3f, 0.3f, 1.0f};
        button = Ref<Button>(o.addComponent<Button>("buy", [&clicks] { ++clicks; }));
        button->sound = "buy";
        GameObject& text = addRect(s, o, "Text", {0.5f, 0.5f}, {0, 0}, {160, 60});
        caption = Ref<Label>(text.addComponent<Label>());
        caption->text = "BUY";
    });
    std::vector<std::string> presses;
    Button::setPressHook([&presses](const Button& b) { presses.push_back(b.sound); });
    auto rectOf = [&](const UiElement* e) {
        for (const auto& p : UiModule::layout(ui.scene()))
            if (p.element == e) return p.rect;
        return ScreenRect{};
    };
    const glm::vec2 centre{640, 360};
    ScreenRect rest = rectOf(button.get());

    ui.pointer(1, PointerPhase::Down, centre);
    EXPECT_EQ(presses.size(), 1u);
    ScreenRect held = rectOf(button.get());
    EXPECT_LT(held.width, rest.width);
    EXPECT_NEAR(held.x + held.width / 2, rest.x + rest.width / 2, 0.01f);
    EXPECT_LT(rectOf(caption.get()).width, 160.0f);
    ui.pointer(1, PointerPhase::Up, centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(presses.size(), 1u) << "the release is not a second press";
    EXPECT_FLOAT_EQ(rectOf(button.get()).width, rest.width);

    button->click();  // a key or the automation
    EXPECT_EQ(presses, (std::vector<std::string>{"buy", "buy"}));

    button->dimmed = true;
    EXPECT_TRUE(button->looksDisabled());
    ui.tap(1, centre);
    EXPECT_EQ(clicks, 3) << "a dimmed button still answers";
    Button::setPressHook({});
}
