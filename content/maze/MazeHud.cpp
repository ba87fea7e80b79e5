#include "content/maze/MazeHud.h"

#include "content/common/UiKit.h"
#include "content/maze/MazeColours.h"
#include "level/Maze.h"
#include "level/PauseMenu.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "player/JoyButton.h"

namespace mazecontent {
namespace {
using namespace uikit;

const glm::vec4 kRed{0.72f, 0.2f, 0.2f, 0.95f};

// The preview: the overview camera shows full screen beneath a strip with the countdown,
// the level number and the play button.
void buildPreviewPanel(GameObject& root, Maze& maze) {
    GameObject& panel = cover(root, "PanelBegin");
    // Below the play bar, between the information panel and the map buttons.
    GameObject& strip = box(panel, "Strip", kTop, {0, 84}, {440, 96});
    uikit::panel(strip, kDim);
    label(strip, "Title", "Find the exit!", kLeft, {18, -18}, {260, 44}, 30, TextAlign::Left,
          kGold);
    label(strip, "LevelCaption", "LEVEL", kLeft, {18, 24}, {90, 30}, 20, TextAlign::Left,
          {0.8f, 0.8f, 0.8f, 1});
    Label& level = label(strip, "Level", "1", kLeft, {100, 24}, {80, 30}, 24, TextAlign::Left);
    Label& countdown =
        label(strip, "Countdown", "30", kRight, {-18, 0}, {120, 70}, 54, TextAlign::Right, kGold);
    // Above the gun buttons, clear of both thumbs.
    button(
        panel, "clickPlayminiMap", [&maze] { maze.clickPlayminiMap(); }, "PLAY", kBottom, {0, -118},
        {240, 80}, kGreen);
    maze.PanelBegin = Ref<GameObject>(panel);
    maze.textTime = Ref<Label>(countdown);
    maze.textlvMinimap = Ref<Label>(level);
}

// Play: the countdown and the level at the top, the map and flashlight buttons at the
// upper right, out of the thumbs' way.
void buildPlayLabels(GameObject& root, Maze& maze) {
    GameObject& top = box(root, "PlayBar", kTop, {0, 8}, {420, 64});
    uikit::panel(top, kDim);
    Label& time =
        label(top, "TimePlay", "050", kLeft, {16, 0}, {150, 56}, 40, TextAlign::Left, kGold);
    label(top, "LevelCaption", "LEVEL", kRight, {-80, 0}, {110, 40}, 20, TextAlign::Right,
          {0.8f, 0.8f, 0.8f, 1});
    Label& level = label(top, "Level", "1", kRight, {-16, 0}, {60, 56}, 36, TextAlign::Right);
    maze.textTimePlay = Ref<Label>(time);
    maze.textlvPlayGame = Ref<Label>(level);
    button(root, "useMap", [&maze] { maze.useMap(); }, "MAP", kTopRight, {-20, 96}, {120, 70});
    button(root, "useDenPin", [&maze] { maze.useDenPin(); }, "LIGHT", kTopRight, {-20, 176},
           {120, 70});
}

// The joystick under the left thumb and the fire button under the right.
MazeHud buildControls(GameObject& root) {
    GameObject& pad = box(root, "Joystick", kBottomLeft, {60, -50}, {240, 240});
    Joystick& joystick = pad.addComponent<Joystick>();
    joystick.handleRange = 90.0f;
    GameObject& fireObject = box(root, "FireButton", kBottomRight, {-70, -70}, {180, 180});
    uikit::panel(fireObject, {0.85f, 0.25f, 0.2f, 0.55f});
    fireObject.addComponent<Button>("fire", [] {});
    JoyButton& fire = fireObject.addComponent<JoyButton>();
    label(fireObject, "Caption", "FIRE", kCentre, {0, 0}, {180, 60}, 32);
    return {&joystick, &fire};
}

GameObject& endPanel(GameObject& root, const std::string& name, const std::string& title,
                     const glm::vec4& colour) {
    GameObject& shade = cover(root, name);
    uikit::panel(shade, {0, 0, 0, 0.55f});
    GameObject& card = box(shade, "Card", kCentre, {0, 0}, {560, 380});
    uikit::panel(card, {0.08f, 0.1f, 0.16f, 0.96f});
    label(card, "Title", title, kTop, {0, 24}, {520, 70}, 52, TextAlign::Center, colour);
    return card;
}

void buildWinPanel(GameObject& root, Maze& maze) {
    GameObject& card = endPanel(root, "PanelWin", "LEVEL CLEARED", kGold);
    const char* captions[] = {"Gold", "Diamonds", "Pistol rounds", "Rifle rounds"};
    Ref<Label>* rewards[] = {&maze.goldthuongtext, &maze.kimcuongthuongtext,
                             &maze.bulletSLthuongtext, &maze.bulletAKthuongtext};
    for (int i = 0; i < 4; ++i) {
        float y = 100.0f + 44.0f * static_cast<float>(i);
        label(card, captions[i], captions[i], kTopLeft, {60, y}, {300, 44}, 28, TextAlign::Left);
        *rewards[i] = Ref<Label>(label(card, std::string(captions[i]) + "Reward", "+0", kTopRight,
                                       {-60, y}, {160, 44}, 30, TextAlign::Right, kGold));
    }
    button(
        card, "clickWin", [&maze] { maze.clickWin(); }, "NEXT LEVEL", kBottomRight, {-30, -26},
        {240, 70}, kGreen);
    button(card, "clickHome", [&maze] { maze.clickHome(); }, "HOME", kBottomLeft, {30, -26},
           {200, 70});
    maze.PanelWin = Ref<GameObject>(card.transform().parent()->gameObject());
}

void buildLosePanel(GameObject& root, Maze& maze) {
    GameObject& card = endPanel(root, "PanelLose", "YOU LOST", {1.0f, 0.4f, 0.35f, 1});
    label(card, "Hint", "A retry costs one heart.", kCentre, {0, -20}, {500, 50}, 28);
    button(
        card, "clickLose", [&maze] { maze.clickLose(); }, "RETRY", kBottomRight, {-30, -26},
        {220, 70}, kRed);
    button(card, "clickHome", [&maze] { maze.clickHome(); }, "HOME", kBottomLeft, {30, -26},
           {200, 70});
    maze.PanelLose = Ref<GameObject>(card.transform().parent()->gameObject());
}

void buildFinishPanel(GameObject& root, Maze& maze) {
    GameObject& card = endPanel(root, "PanelFinishGame", "ALL 48 LEVELS DONE!", kGold);
    label(card, "Thanks", "You have beaten the last maze.", kCentre, {0, 0}, {520, 50}, 28);
    button(card, "clickHome", [&maze] { maze.clickHome(); }, "HOME", kBottom, {0, -26}, {220, 70});
    maze.PanelFinishGame = Ref<GameObject>(card.transform().parent()->gameObject());
}

void buildLoadingPanel(GameObject& root, Maze& maze) {
    GameObject& shade = cover(root, "Loading");
    uikit::panel(shade, {0.02f, 0.02f, 0.04f, 1.0f});
    label(shade, "Caption", "Loading...", kCentre, {0, -40}, {400, 60}, 40);
    GameObject& bar = box(shade, "Progress", kCentre, {0, 30}, {600, 28});
    Slider& slider = bar.addComponent<Slider>();
    maze.loadingScene = Ref<GameObject>(shade);
    maze.slider = Ref<Slider>(slider);
    shade.setActive(false);
}
}  // namespace

void buildPause(Scene& scene, Maze& maze) {
    GameObject& object = scene.createObject("Pause");
    PauseMenu& pause = object.addComponent<PauseMenu>();
    pause.holdsTime = maze.shopPanel;
    if (GameObject* hud = scene.find("LevelCanvas")) {
        button(*hud, "pauseGame", call(pause, &PauseMenu::pauseGame), "II", kTopRight, {-20, 12},
               {120, 72});
    }
    GameObject& shade = cover(canvas(scene, "PauseCanvas", 3), "PauseCard");
    uikit::panel(shade, {0, 0, 0, 0.6f});
    GameObject& card = box(shade, "Card", kCentre, {0, 0}, {460, 420});
    uikit::panel(card, {0.08f, 0.1f, 0.16f, 0.96f});
    label(card, "Title", "PAUSED", kTop, {0, 24}, {420, 64}, 48, TextAlign::Center, kGold);
    button(card, "resumeGame", call(pause, &PauseMenu::resumeGame), "RESUME", kTop, {0, 110},
           {300, 80}, kGreen);
    button(card, "pauseHome", call(pause, &PauseMenu::pauseHome), "HOME", kTop, {0, 210},
           {300, 72});
    button(card, "pauseQuit", call(pause, &PauseMenu::pauseQuit), "QUIT", kTop, {0, 302}, {300, 72},
           kRed);
    pause.card = Ref<GameObject>(shade);
}

MazeHud buildHud(Scene& scene, Maze& maze) {
    GameObject& root = canvas(scene, "LevelCanvas");
    buildPlayLabels(root, maze);
    MazeHud hud = buildControls(root);
    buildPreviewPanel(root, maze);
    buildWinPanel(root, maze);
    buildLosePanel(root, maze);
    buildFinishPanel(root, maze);
    buildLoadingPanel(root, maze);
    return hud;
}
}  // namespace mazecontent
