#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/LoadingCurtain.h"
#include "platform/ui/LoadingScreen.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "tests/platform/ui/UiTestScene.h"

namespace {
const glm::vec4 kPanel{0.1f, 0.1f, 0.3f, 1.0f};
const glm::vec4 kNextScene{0.0f, 1.0f, 0.0f, 1.0f};
const glm::vec4 kImmediate{1.0f, 0.0f, 1.0f, 1.0f};
constexpr int kNextIndex = 5;

// Draws in the immediate-mode pass, after the canvases (a monster's health bar).
struct Immediate : Component {
    void onGUI() override { Draw2D::quad({10, 10, 40, 8}, kImmediate); }
};

Ref<GameObject> loadingPanel;

void loadingScene(Scene& s) {
    GameObject& canvas = addCanvas(s);
    GameObject& panel = s.createObject("Loading", &canvas.transform());
    panel.addComponent<UiRect>().stretch();
    panel.addComponent<Panel>().color = kPanel;
    panel.addComponent<Modal>().priority = 100;
    GameObject& bar = addRect(s, panel, "Bar", {0.5f, 0.6f}, {0, 0}, {600, 20});
    panel.addComponent<LoadingScreen>().progress = Ref<Slider>(bar.addComponent<Slider>());
    panel.setActive(false);
    loadingPanel = Ref<GameObject>(panel);
}

void nextScene(Scene& s) {
    GameObject& canvas = addCanvas(s);
    GameObject& back = s.createObject("Back", &canvas.transform());
    back.addComponent<UiRect>().stretch();
    back.addComponent<Panel>().color = kNextScene;
    s.createObject("Bars").addComponent<Immediate>();
}

// The first quad of that colour (its alpha aside: the picture fades out at the end).
int indexOf(const glm::vec4& colour) {
    const auto& q = Draw2D::quads();
    for (size_t i = 0; i < q.size(); ++i)
        if (glm::vec3(q[i].color) == glm::vec3(colour)) return static_cast<int>(i);
    return -1;
}
}  // namespace

// A scene that goes with its loading panel shown leaves the panel's picture over the next
// scene for that scene's first frame and beyond: on top of everything the new scene draws,
// the bar moving on to full no sooner than the first frame is done, then gone.
TEST(LoadingCurtain, CoversTheNextSceneUntilItsFirstFrameHasRun) {
    UiWorld ui(loadingScene);
    Engine& engine = ui.world().engine();
    engine.scenes().registerScene("Next", kNextIndex, nextScene);
    engine.scenes().setSynchronousLoads(true);
    loadingPanel->setActive(true);
    ASSERT_NE(Application::loadSceneAsync(kNextIndex), nullptr);
    ui.frames(1);  // the load is swapped in at the end of this frame
    ASSERT_EQ(ui.scene().name(), "Next");
    EXPECT_TRUE(LoadingCurtain::active());

    float last = LoadingCurtain::progress();
    int covered = 0;
    for (int frame = 1; frame <= 200 && LoadingCurtain::active(); ++frame) {
        ui.frames(1);
        if (!LoadingCurtain::active()) break;
        ++covered;
        int panel = indexOf(kPanel);
        ASSERT_GE(panel, 0) << "frame " << frame;
        EXPECT_GT(panel, indexOf(kNextScene)) << "the panel lies over the new scene";
        EXPECT_GT(panel, indexOf(kImmediate)) << "... and over its immediate-mode pass";
        EXPECT_GE(LoadingCurtain::progress(), last);
        if (frame == 1) {
            EXPECT_LT(LoadingCurtain::progress(), 1.0f) << "full only after the first frame";
            EXPECT_FLOAT_EQ(Draw2D::quads()[static_cast<size_t>(panel)].rect.width, 1280.0f);
        }
        last = LoadingCurtain::progress();
    }
    EXPECT_GE(covered, 2);
    EXPECT_FLOAT_EQ(last, 1.0f);
    EXPECT_FALSE(LoadingCurtain::active());
    ui.frames(1);
    EXPECT_EQ(indexOf(kPanel), -1);
    EXPECT_GE(indexOf(kNextScene), 0);
}

// A scene that goes without a loading panel up (a load by name) leaves nothing behind.
TEST(LoadingCurtain, NoPanelShownNoCurtain) {
    UiWorld ui(loadingScene);
    ui.world().engine().scenes().registerScene("Next", kNextIndex, nextScene);
    Application::loadScene("Next");
    ui.frames(2);
    ASSERT_EQ(ui.scene().name(), "Next");
    EXPECT_FALSE(LoadingCurtain::active());
    EXPECT_EQ(indexOf(kPanel), -1);
}
