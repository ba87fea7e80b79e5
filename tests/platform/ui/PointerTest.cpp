#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SliderDrag.h"
#include "tests/platform/ui/UiTestScene.h"

namespace {
// Records the pointer callbacks its object's button passes on (the fire button's pattern).
struct PointerLog : Component {
    int downs = 0, ups = 0;
    void onPointerDown(const PointerEvent&) override { ++downs; }
    void onPointerUp(const PointerEvent&) override { ++ups; }
};

struct Controls {
    int clicks = 0;
    Ref<Button> button;
    Ref<Joystick> stick;
    Ref<PointerLog> log;
    Ref<GameObject> cover;
};

// A 200 x 80 button at the bottom right, a joystick pad (range 80) at the bottom left and a
// hidden full-screen panel drawn over both.
std::function<void(Scene&)> buildControls(Controls& c) {
    return [&c](Scene& scene) {
        GameObject& canvas = addCanvas(scene);
        GameObject& fire = addRect(scene, canvas, "Fire", {1, 1}, {-200, -100}, {200, 80});
        fire.addComponent<Panel>();
        c.button = &fire.addComponent<Button>("fire", [&c] { ++c.clicks; });
        c.log = &fire.addComponent<PointerLog>();
        GameObject& pad = addRect(scene, canvas, "Stick", {0, 1}, {200, -200}, {240, 240});
        c.stick = &pad.addComponent<Joystick>();
        GameObject& cover = scene.createObject("Cover", &canvas.transform());
        cover.addComponent<UiRect>().stretch();
        cover.addComponent<Panel>();
        cover.setActive(false);
        c.cover = &cover;
    };
}
}  // namespace

TEST(ButtonTap, PressAndReleaseOverItClicksOnceAndNothingElseDoes) {
    Controls c;
    UiWorld ui(buildControls(c));
    ScreenRect r = c.button->screenRect();
    glm::vec2 centre = centreOf(r);

    ui.tap(0, centre);
    EXPECT_EQ(c.clicks, 1);
    ui.tap(0, {r.x - 5, centre.y});  // beside it
    EXPECT_EQ(c.clicks, 1);

    // Down on it, dragged off and released outside: no click.
    ui.pointer(1, PointerPhase::Down, centre);
    EXPECT_TRUE(c.button->held());
    ui.pointer(1, PointerPhase::Move, {r.x - 50, centre.y});
    EXPECT_FALSE(c.button->held());
    ui.pointer(1, PointerPhase::Up, {r.x - 50, centre.y});
    // Down beside it, released over it: no click either.
    ui.pointer(1, PointerPhase::Down, {r.x - 50, centre.y});
    ui.pointer(1, PointerPhase::Up, centre);
    EXPECT_EQ(c.clicks, 1);
    // Every press it took reached the components on its object.
    EXPECT_EQ(c.log->downs, 2);
    EXPECT_EQ(c.log->ups, 2);
}

TEST(ButtonTap, HiddenOrCoveredOrDisabledButtonsDoNotReact) {
    Controls c;
    UiWorld ui(buildControls(c));
    glm::vec2 centre = centreOf(c.button->screenRect());

    c.cover->setActive(true);  // drawn over the button: it takes the press
    ui.tap(0, centre);
    EXPECT_EQ(UiModule::findButton(ui.scene(), "fire"), c.button.get());  // still findable
    c.cover->setActive(false);
    c.button->interactable = false;
    ui.tap(0, centre);
    EXPECT_EQ(UiModule::findButton(ui.scene(), "fire"), nullptr);
    c.button->interactable = true;
    c.button->gameObject().setActive(false);
    ui.tap(0, centre);
    EXPECT_EQ(UiModule::findButton(ui.scene(), "fire"), nullptr);
    EXPECT_EQ(c.clicks, 0);
    EXPECT_EQ(c.log->downs, 0);

    c.button->gameObject().setActive(true);
    ui.tap(0, centre);
    EXPECT_EQ(c.clicks, 1);
}

TEST(ButtonTap, HidingAHeldButtonCancelsItsPress) {
    Controls c;
    UiWorld ui(buildControls(c));
    glm::vec2 centre = centreOf(c.button->screenRect());
    ui.pointer(3, PointerPhase::Down, centre);
    c.button->gameObject().setActive(false);
    ui.frames(1);
    c.button->gameObject().setActive(true);
    ui.pointer(3, PointerPhase::Up, centre);
    EXPECT_EQ(c.clicks, 0);
    EXPECT_FALSE(c.button->held());
    EXPECT_EQ(ui.ui().captured(3), nullptr);
}

TEST(Joystick, HeldByOneFingerWhileAnotherTapsTheButton) {
    Controls c;
    UiWorld ui(buildControls(c));
    glm::vec2 pad = centreOf(c.stick->screenRect());
    glm::vec2 fire = centreOf(c.button->screenRect());

    ui.pointer(1, PointerPhase::Down, pad);
    ui.pointer(1, PointerPhase::Move, pad + glm::vec2(80, 0));
    ui.pointer(2, PointerPhase::Down, fire);
    EXPECT_TRUE(c.button->held());
    EXPECT_EQ(c.log->downs, 1);
    EXPECT_FLOAT_EQ(c.stick->horizontal(), 1.0f);
    // The thumb keeps moving while the other finger is down.
    ui.pointer(1, PointerPhase::Move, pad + glm::vec2(0, -40));
    ui.pointer(2, PointerPhase::Up, fire);
    EXPECT_EQ(c.clicks, 1);
    EXPECT_EQ(c.log->ups, 1);
    EXPECT_FLOAT_EQ(c.stick->vertical(), 0.5f);
    EXPECT_TRUE(c.stick->dragging());
    // A second finger landing on the pad does not take it over.
    ui.pointer(4, PointerPhase::Down, pad + glm::vec2(-80, 0));
    EXPECT_FLOAT_EQ(c.stick->vertical(), 0.5f);
    ui.pointer(4, PointerPhase::Up, pad);
    EXPECT_TRUE(c.stick->dragging());

    ui.pointer(1, PointerPhase::Up, pad + glm::vec2(0, -40));
    EXPECT_EQ(c.stick->value(), glm::vec2(0.0f));
    EXPECT_EQ(c.clicks, 1);
}

// On a 2560 x 1440 screen the canvas scale is 2, so the rim (80 units) is 160 pixels out.
TEST(Joystick, ValuesAtCentreRimAndBeyond) {
    Controls c;
    UiWorld ui(buildControls(c), {2560, 1440});
    glm::vec2 pad = centreOf(c.stick->screenRect());
    struct Case {
        glm::vec2 offsetPixels;
        glm::vec2 value;
    };
    const float d = 0.70710678f;
    const Case cases[] = {
        {{0, 0}, {0, 0}},           {{160, 0}, {1, 0}},      {{-160, 0}, {-1, 0}},
        {{0, -160}, {0, 1}},        {{0, 160}, {0, -1}},     {{80, 0}, {0.5f, 0}},
        {{400, 0}, {1, 0}},         {{-300, 300}, {-d, -d}},  // beyond the rim: on the rim
        {{96, -128}, {0.6f, 0.8f}},
    };
    ui.pointer(1, PointerPhase::Down, pad);
    for (const Case& k : cases) {
        ui.pointer(1, PointerPhase::Move, pad + k.offsetPixels);
        EXPECT_NEAR(c.stick->horizontal(), k.value.x, 1e-5f)
            << k.offsetPixels.x << "," << k.offsetPixels.y;
        EXPECT_NEAR(c.stick->vertical(), k.value.y, 1e-5f)
            << k.offsetPixels.x << "," << k.offsetPixels.y;
    }
    ui.pointer(1, PointerPhase::Up, pad);
    EXPECT_EQ(c.stick->value(), glm::vec2(0.0f));
}

TEST(Joystick, InjectedValueOverridesTheFingerUntilCleared) {
    Controls c;
    UiWorld ui(buildControls(c));
    glm::vec2 pad = centreOf(c.stick->screenRect());
    ui.pointer(1, PointerPhase::Down, pad + glm::vec2(-80, 0));
    c.stick->setInjected(glm::vec2(3, 4));
    EXPECT_NEAR(c.stick->horizontal(), 0.6f, 1e-6f);
    EXPECT_NEAR(c.stick->vertical(), 0.8f, 1e-6f);
    c.stick->setInjected(std::nullopt);
    EXPECT_FLOAT_EQ(c.stick->horizontal(), -1.0f);
}

TEST(FindButton, MatchesOperationAndArgument) {
    UiGlobalsReset globals;
    Scene scene("Buttons", 0);
    GameObject& canvas = addCanvas(scene);
    Button* plain = nullptr;
    Button* levels[3] = {};
    plain = &addRect(scene, canvas, "Back", {0, 0}, {60, 60}, {100, 50})
                 .addComponent<Button>("back", [] {});
    for (int i = 0; i < 3; ++i) {
        levels[i] = &addRect(scene, canvas, "Level", {0.5f, 0.5f}, {i * 120.0f, 0}, {100, 50})
                         .addComponent<Button>(
                             "selectLevel", [] {}, i + 1);
    }
    EXPECT_EQ(UiModule::findButton(scene, "back"), plain);
    EXPECT_EQ(UiModule::findButton(scene, "selectLevel", 2), levels[1]);
    EXPECT_EQ(UiModule::findButton(scene, "selectLevel", 7), nullptr);
    EXPECT_NE(UiModule::findButton(scene, "selectLevel"), nullptr);
    EXPECT_EQ(UiModule::findButton(scene, "back", 1), nullptr);
    EXPECT_EQ(UiModule::findButton(scene, "missing"), nullptr);
}

// A slider with a drag control follows the finger that pressed it: the value goes where the
// finger is along the track, keeps following it beyond either end (held at the ends), and
// each change is reported; another finger elsewhere does nothing to it.
TEST(SliderDrag, TheFingerOnTheSliderSetsItsValue) {
    Ref<Slider> slider;
    std::vector<float> heard;
    UiWorld ui([&](Scene& scene) {
        GameObject& canvas = addCanvas(scene);
        GameObject& track = addRect(scene, canvas, "Volume", {0.5f, 0.5f}, {-200, -20}, {400, 40});
        slider = &track.addComponent<Slider>();
        track.addComponent<SliderDrag>().onChange = [&heard](float v) { heard.push_back(v); };
    });
    ScreenRect r = slider->screenRect();
    float y = r.y + r.height * 0.5f;
    ui.pointer(0, PointerPhase::Down, {r.x + 0.25f * r.width, y});
    EXPECT_NEAR(slider->value(), 0.25f, 1e-3f);
    ui.pointer(0, PointerPhase::Move, {r.x + 0.75f * r.width, y + 200});  // off the track
    EXPECT_NEAR(slider->value(), 0.75f, 1e-3f);
    ui.pointer(1, PointerPhase::Down, {r.x - 300, y});  // another finger, elsewhere
    ui.pointer(1, PointerPhase::Up, {r.x - 300, y});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-3f);
    ui.pointer(0, PointerPhase::Move, {r.x + 2.0f * r.width, y});
    EXPECT_EQ(slider->value(), 1.0f);
    ui.pointer(0, PointerPhase::Up, {r.x - 50, y});
    EXPECT_EQ(slider->value(), 0.0f);
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard.back(), 0.0f);
    ui.pointer(0, PointerPhase::Move, {r.x + 0.5f * r.width, y});  // up: no longer its finger
    EXPECT_EQ(slider->value(), 0.0f);
}
