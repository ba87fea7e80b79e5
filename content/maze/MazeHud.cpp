/*
 * Builds the level's canvases and hands references to their labels, panels and slider to Maze,
 * while button presses call back into Maze or PauseMenu. buildHud makes the play controls, the
 * preview, the end panels and the loading panel, and returns the joystick and fire button to the
 * caller. maze.cmrminiMap has to be set beforehand, since the markers and the camera framing are
 * connected through it during building. buildPause comes after buildHud because it looks up
 * LevelSafe by name to place its button. Many button callbacks capture the maze by reference, so
 * it must outlive them.
 */
#include "content/maze/MazeHud.h"

#include <string>

#include "content/common/Icons.h"
#include "content/common/UiKit.h"
#include "content/maze/LoseReason.h"
#include "content/maze/MapMarkers.h"
#include "content/maze/WinRewards.h"
#include "level/LevelRules.h"
#include "level/Maze.h"
#include "level/OverviewFraming.h"
#include "level/PauseMenu.h"
#include "level/Torch.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Shapes.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "player/JoyButton.h"
#include "vocab/Tags.h"

namespace mazecontent {
namespace {
using namespace uikit;

constexpr float kSideCardWidth = 300.0f;

// The preview and the map view: the overview fills the screen, the maze framed beside a
// side card that says what to do, counts down and starts play.
void buildPreviewPanel(GameObject& safe, Maze& maze) {
    GameObject& panel = cover(safe, "PanelBegin");
    MapMarkers& markers = cover(panel, "Markers").addComponent<MapMarkers>();
    // Without a camera here the markers keep an empty reference, and MapMarkers::draw returns
    // before drawing.
    if (GameObject* cam = maze.cmrminiMap.get())
        markers.camera = Ref<Camera>(cam->getComponent<Camera>());

    GameObject& side = box(panel, "SideCard", kLeft, {0, 0}, {kSideCardWidth, 0});
    // Anchors running from 0 to 1 in y stretch the card over the full height of the panel, which
    // is why the box above is given a width but a height of 0.
    UiRect* r = side.getComponent<UiRect>();
    r->anchorMin = {0.0f, 0.0f};
    r->anchorMax = {0.0f, 1.0f};
    r->pivot = {0.0f, 0.5f};
    cardSurface(side);
    strong(side, "Title", "FIND THE\nEXIT!", kTop, {0, 26}, {kSideCardWidth - 40, 100}, 40,
           TextAlign::Center, style::kGold);
    label(side, "LevelCaption", "LEVEL", kTop, {0, 138}, {200, 28}, style::kLabel,
          TextAlign::Center, style::kTextMuted);
    Label& level = strong(side, "Level", "1", kTop, {0, 166}, {200, 56}, 48);
    GameObject& clock = box(side, "Countdown", kTop, {0, 238}, {kSideCardWidth - 48, 84});
    wellSurface(clock, 20);
    icon(clock, "Clock", icons::clock(), kLeft, {18, 0}, {52, 52});
    Label& countdown = strong(clock, "Seconds", "30", kLeft, {84, 0}, {150, 76}, 60,
                              TextAlign::Left, style::kGold);
    const struct {
        const VectorIcon& art;
        const char* text;
    } legend[] = {{icons::arrow(), "You"}, {icons::flag(), "Exit"}};
    // Rows step by 50 from 344: You at 344, Exit at 394. The bound has to match the number of
    // legend entries.
    for (int i = 0; i < 2; ++i) {
        float y = 344.0f + 50.0f * static_cast<float>(i);
        icon(side, std::string("Legend") + legend[i].text, legend[i].art, kTopLeft, {40, y},
             {40, 40});
        label(side, std::string("LegendText") + legend[i].text, legend[i].text, kTopLeft, {92, y},
              {160, 40}, style::kBody, TextAlign::Left, style::kText);
    }
    iconButton(
        side, "clickPlayminiMap", [&maze] { maze.clickPlayminiMap(); }, icons::play(), "PLAY",
        kBottom, {0, -24}, {kSideCardWidth - 48, 88}, style::kPrimary)
        .sound = "play";
    maze.PanelBegin = Ref<GameObject>(panel);
    maze.textTime = Ref<Label>(countdown);
    maze.textlvMinimap = Ref<Label>(level);
    if (GameObject* cam = maze.cmrminiMap.get()) {
        if (auto* framing = cam->getComponent<OverviewFraming>())
            framing->keepClear.emplace_back(side);
    }
}

// Play: the countdown and the level at the top, the map and flashlight buttons at the
// upper right with what is left of each, out of the thumbs' way.
void buildPlayLabels(GameObject& play, Maze& maze) {
    GameObject& top = box(play, "PlayBar", kTop, {0, 0}, {300, 70});
    hudSurface(top, 35);
    icon(top, "Clock", icons::clock(), kLeft, {14, 0}, {44, 44});
    Label& time = strong(top, "TimePlay", "050", kLeft, {66, 0}, {110, 60}, 42, TextAlign::Left,
                         style::kGold);
    label(top, "LevelCaption", "LEVEL", kRight, {-76, -12}, {90, 24}, style::kCaption,
          TextAlign::Right, style::kTextMuted);
    Label& level = strong(top, "Level", "1", kRight, {-20, 2}, {56, 52}, 38, TextAlign::Right);
    maze.textTimePlay = Ref<Label>(time);
    maze.textlvPlayGame = Ref<Label>(level);

    // A column beneath the pause button.
    Button& mapButton = iconButton(
        play, "useMap", [&maze] { maze.useMap(); }, icons::map(), "0", kTopRight, {0, 84},
        {150, 70}, style::kNeutral);
    // The map button spans 84 to 154, so 168 leaves the same gap of 14 as there is between the 70
    // high pause button and the map button.
    Button& lightButton = iconButton(
        play, "useDenPin", [&maze] { maze.useDenPin(); }, icons::battery(), "0", kTopRight,
        {0, 168}, {150, 70}, style::kNeutral);
    // The counts the information panel writes are the buttons' captions.
    maze.map = Ref<Label>(
        mapButton.gameObject().transform().find("Text")->gameObject().getComponent<Label>());
    // iconButton has to give its object a child called Text that carries a Label, as the result of
    // the lookup is used directly. Renaming that child breaks both counts.
    maze.pin = Ref<Label>(
        lightButton.gameObject().transform().find("Text")->gameObject().getComponent<Label>());
}

// The joystick under the left thumb and the fire button under the right.
MazeHud buildControls(GameObject& play) {
    GameObject& pad = box(play, "Joystick", kBottomLeft, {24, -4}, {240, 240});
    Joystick& joystick = pad.addComponent<Joystick>();
    joystick.handleRange = 90.0f;
    joystick.padColor = {0.05f, 0.08f, 0.2f, 0.45f};
    joystick.handleColor = {0.95f, 0.97f, 1.0f, 0.8f};
    JoyButton& fire = fireKey(play, kBottomRight, {-12, -12}, 184).addComponent<JoyButton>();
    // The pointers own nothing: both components belong to objects under Play and are valid only as
    // long as those exist.
    return {&joystick, &fire};
}

// A picture standing on the card's top edge, the title moved down beneath it.
void badge(GameObject& body, const VectorIcon& art) {
    // At -50 and 104 high the picture reaches 54 below the card's top edge, so a title at 60
    // starts just beneath it.
    icon(body, "Badge", art, kTop, {0, -50}, {104, 104});
    if (Transform* t = body.transform().find("Title"))
        t->gameObject().getComponent<UiRect>()->anchoredPosition.y = 60.0f;
}

// A row of the win panel: an icon, what was paid and how much.
GameObject& rewardRow(GameObject& card, const std::string& name, const VectorIcon& art,
                      const std::string& caption, Ref<Label>* value, const glm::vec4& colour) {
    GameObject& row = box(card, name, kTop, {0, 0}, {460, 48});
    tileSurface(row);
    icon(row, "Icon", art, kLeft, {10, 0}, {36, 36});
    label(row, "Caption", caption, kLeft, {58, 0}, {260, 40}, style::kBody, TextAlign::Left,
          style::kText);
    Label& amount =
        strong(row, "Amount", "+0", kRight, {-16, 0}, {140, 40}, 30, TextAlign::Right, colour);
    if (value) *value = Ref<Label>(amount);
    return row;
}

// Each reward row is paired with a function that returns its amount when called, so the list can
// be built before any reward is known. Building one of the first four rows also stores its amount
// label in Maze through the value pointer.
void buildWinPanel(GameObject& root, Maze& maze) {
    Card c = card(root, "PanelWin", "LEVEL CLEARED", {600, 560}, style::kGold);
    GameObject& body = *c.body;
    badge(body, icons::star());
    // Copied into the four functions that ask the maze for an amount; an empty Ref makes them
    // return 0 instead of being followed.
    Ref<Maze> ref(maze);
    WinRewards& rewards = c.shade->addComponent<WinRewards>();
    // With all five rows stacked from here, the last runs from 138 + 4 * 58 = 370 to 418. That
    // stays above the buttons, whose top is at 560 - 28 - 80 = 452.
    rewards.top = 138.0f;
    rewards.rowHeight = 58.0f;
    rewards.rows = {
        {Ref<GameObject>(rewardRow(body, "GoldReward", icons::gold(), "Gold", &maze.goldthuongtext,
                                   style::kGold)),
         [ref] { return ref ? ref->lastRewardGold() : 0; }},
        {Ref<GameObject>(rewardRow(body, "DiamondsReward", icons::diamond(), "Diamonds",
                                   &maze.kimcuongthuongtext, style::kDiamond)),
         [ref] { return ref ? ref->lastRewardDiamonds() : 0; }},
        {Ref<GameObject>(rewardRow(body, "PistolReward", icons::bullets(), "Pistol rounds",
                                   &maze.bulletSLthuongtext, style::kText)),
         [ref] { return ref ? ref->lastRewardPistol() : 0; }},
        {Ref<GameObject>(rewardRow(body, "RifleReward", icons::rifle(), "Rifle rounds",
                                   &maze.bulletAKthuongtext, style::kText)),
         [ref] { return ref ? ref->lastRewardRifle() : 0; }},
    };
    GameObject& heart =
        rewardRow(body, "HeartReward", icons::heart(), "Heart", nullptr, style::kHeart);
    // The heart amount is fixed at 1, so its text is set once here, no label goes to Maze, and the
    // function below returns a constant.
    heart.transform().find("Amount")->gameObject().getComponent<Label>()->setText("+1");
    rewards.rows.push_back({Ref<GameObject>(heart), [] { return 1; }});
    iconButton(
        body, "clickWin", [&maze] { maze.clickWin(); }, icons::play(), "NEXT LEVEL", kBottomRight,
        {-30, -28}, {290, 80}, style::kPrimary)
        .sound = "play";
    iconButton(
        body, "clickHome", [&maze] { maze.clickHome(); }, icons::home(), "HOME", kBottomLeft,
        {30, -28}, {220, 80}, style::kNeutral)
        .sound = "back";
    maze.PanelWin = Ref<GameObject>(c.shade);
}

void buildLosePanel(GameObject& root, Maze& maze) {
    Card c = card(root, "PanelLose", "LEVEL FAILED", {600, 400}, style::kDanger);
    GameObject& body = *c.body;
    LoseReason& reason = c.shade->addComponent<LoseReason>();
    reason.maze = Ref<Maze>(maze);
    GameObject& why = box(body, "Reason", kTop, {0, 104}, {480, 84});
    wellSurface(why, 20);
    // The clock and the out-of-time text are starting values. LoseReason::update sets both again
    // from the maze's countdown, so a change made only here does not last.
    reason.picture = Ref<Icon>(icon(why, "Icon", icons::clock(), kLeft, {18, 0}, {56, 56}));
    reason.text = Ref<Label>(strong(why, "Text", LoseReason::kOutOfTime, kLeft, {88, 0}, {370, 60},
                                    style::kHeading, TextAlign::Left, style::kText));
    // The price of a retry, centred as one line with its heart.
    const std::string hint = "A retry costs one heart.";
    // The heart, a gap of 10 and the text are centred as one block. For a text 254 wide, left is
    // -150: the heart takes -150 to -114 and the text -104 to 150. Positions under kTop refer to
    // an item's middle in x, hence the added half widths.
    float width = Label::measure(hint, style::kBody).x, iconSide = 36.0f;
    float left = -(width + iconSide + 10.0f) * 0.5f;
    icon(body, "HeartIcon", icons::heart(), kTop, {left + iconSide * 0.5f, 218},
         {iconSide, iconSide});
    label(body, "Hint", hint, kTop, {left + iconSide + 10.0f + width * 0.5f, 214}, {width + 4, 44},
          style::kBody, TextAlign::Center, style::kTextMuted);
    iconButton(
        body, "clickLose", [&maze] { maze.clickLose(); }, icons::retry(), "RETRY", kBottomRight,
        {-30, -28}, {250, 80}, style::kPrimary);
    iconButton(
        body, "clickHome", [&maze] { maze.clickHome(); }, icons::home(), "HOME", kBottomLeft,
        {30, -28}, {220, 80}, style::kNeutral)
        .sound = "back";
    maze.PanelLose = Ref<GameObject>(c.shade);
}

void buildFinishPanel(GameObject& root, Maze& maze) {
    // The number comes from LevelRules, so the title follows when the last level changes.
    Card c = card(root, "PanelFinishGame",
                  "ALL " + std::to_string(LevelRules::kLastLevel) + " LEVELS DONE!", {620, 480},
                  style::kGold);
    badge(*c.body, icons::star());
    label(*c.body, "Thanks", "You have beaten the last maze.", kTop, {0, 150}, {540, 50},
          style::kBody, TextAlign::Center, style::kText);
    // Three stars, the middle one raised: every maze cleared.
    icon(*c.body, "StarLeft", icons::star(), kTop, {-104, 238}, {76, 76});
    // The middle star's centre is at 220 + 50 = 270, 6 above the side stars at 238 + 38 = 276.
    // Across, the centres are 104 apart and the half widths add up to 88, which leaves gaps of 16.
    icon(*c.body, "StarMiddle", icons::star(), kTop, {0, 220}, {100, 100});
    icon(*c.body, "StarRight", icons::star(), kTop, {104, 238}, {76, 76});
    iconButton(
        *c.body, "clickHome", [&maze] { maze.clickHome(); }, icons::home(), "HOME", kBottom,
        {0, -30}, {240, 80}, style::kPrimary);
    maze.PanelFinishGame = Ref<GameObject>(c.shade);
}

void buildLoadingPanel(GameObject& root, Maze& maze) {
    Loading loading = loadingPanel(root);
    maze.loadingScene = Ref<GameObject>(loading.panel);
    maze.slider = Ref<Slider>(*loading.slider);
}
}  // namespace

void buildPause(Scene& scene, Maze& maze) {
    GameObject& object = scene.createObject("Pause");
    PauseMenu& pause = object.addComponent<PauseMenu>();
    // Takes what maze.shopPanel holds now; setting that field later does not reach the pause menu.
    pause.holdsTime = maze.shopPanel;
    // At the top right in every phase, the preview's included; the preview keeps the maze
    // clear of it.
    if (GameObject* safe = scene.find("LevelSafe")) {
        // Parented to LevelSafe and not to Play, so hiding the play controls leaves it on screen.
        // If LevelSafe is not found the button is left out, but the card below is still built.
        Button& b = iconButton(*safe, "pauseGame", call(pause, &PauseMenu::pauseGame),
                               icons::pause(), "", kTopRight, {0, 0}, {70, 70}, style::kNeutral);
        if (GameObject* cam = maze.cmrminiMap.get()) {
            if (auto* framing = cam->getComponent<OverviewFraming>())
                framing->keepClear.emplace_back(b.gameObject());
        }
    }
    Card c = card(canvas(scene, "PauseCanvas", 3), "PauseCard", "PAUSED", {460, 430}, style::kText);
    GameObject& body = *c.body;
    // Tops and heights leave even gaps of 16: 106 + 84 + 16 = 206 and 206 + 74 + 16 = 296. The
    // last button ends at 370 in a card 430 high.
    iconButton(body, "resumeGame", call(pause, &PauseMenu::resumeGame), icons::play(), "RESUME",
               kTop, {0, 106}, {320, 84}, style::kPrimary)
        .sound = "play";
    iconButton(body, "pauseHome", call(pause, &PauseMenu::pauseHome), icons::home(), "HOME", kTop,
               {0, 206}, {320, 74}, style::kNeutral)
        .sound = "back";
    iconButton(body, "pauseQuit", call(pause, &PauseMenu::pauseQuit), icons::close(), "QUIT", kTop,
               {0, 296}, {320, 74}, style::kDanger)
        .sound = "back";
    pause.card = Ref<GameObject>(c.shade);
}

MazeHud buildHud(Scene& scene, Maze& maze) {
    GameObject& root = canvas(scene, "LevelCanvas");
    GameObject& safe = safeRoot(root, "LevelSafe");
    // What belongs to play hides over the preview and the map view.
    GameObject& play = cover(safe, "Play");
    // The Torch sits on LevelSafe and only points at Play, so it stays on an active object when
    // Play is switched off.
    safe.addComponent<Torch>().obj = Ref<GameObject>(play);
    buildPlayLabels(play, maze);
    MazeHud hud = buildControls(play);
    // PanelBegin goes beside Play, not inside it, so that it can show while Play is hidden.
    buildPreviewPanel(safe, maze);
    buildWinPanel(root, maze);
    buildLosePanel(root, maze);
    buildFinishPanel(root, maze);
    buildLoadingPanel(canvas(scene, "LoadingCanvas", 3), maze);
    return hud;
}
}  // namespace mazecontent
