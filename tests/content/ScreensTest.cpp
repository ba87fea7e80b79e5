// Every screen of the game on the real scenes, rendered offscreen at a desktop's 1280 x 720,
// a phone's 2400 x 1080 with its camera cut-out and gesture bar kept clear, and a tablet's
// 2048 x 1536. On each: at most one card seen, every button inside the safe area, every
// caption inside its button. The pictures are kept under maze-screens/ in the temp folder.
#include <gtest/gtest.h>

#include "content/maze/LoseReason.h"
#include "level/LevelRules.h"
#include "level/Maze.h"
#include "platform/store/Prefs.h"
#include "player/SimpleCharacterControl.h"
#include "tests/content/ScreenRig.h"
#include "vocab/SaveKeys.h"
#include "vocab/Scenes.h"
#include "vocab/Tags.h"

namespace {
void returningPlayer(int level, int gold, int hearts, int diamonds) {
    Prefs::setInt(savekey::kLandau, 1);
    Prefs::setInt(savekey::kLvcaonhat, level);
    Prefs::setInt(savekey::kLevelnow, level);
    Prefs::setInt(savekey::kGold, gold);
    Prefs::setInt(savekey::kHeart, hearts);
    Prefs::setInt(savekey::kKimcuong, diamonds);
    Prefs::setInt(savekey::kDansungluc, 100);
    Prefs::setInt(savekey::kUsemap, 2);
    Prefs::setFloat(savekey::kUsedenpin, 10.0f);
}

void menuScreens(ScreenRig& rig) {
    rig.open(scene::kMenuScreen);
    rig.look("menu-new-player");
    returningPlayer(7, 95, 0, 12);
    rig.frames(1);
    rig.look("menu-returning");
    rig.tap("openSettings");
    rig.look("menu-sound-settings");
    rig.tap("closeSettings");
    rig.tap("choitudau", scene::kMazeLevelIndex);  // no hearts: the offer instead
    rig.look("menu-heart-offer");
    Prefs::setInt(savekey::kGold, 20);
    rig.tap("getHeart");
    rig.look("menu-need-gold");
    rig.tap("tatGetHeart");
    rig.tap("choitudau", scene::kMazeLevelIndex);
    rig.tap("openYesno");
    rig.look("menu-restore");
    rig.tap("clickNo");
    rig.tap("tatGetHeart");
    Prefs::setInt(savekey::kGold, 95);
    rig.tap("Shop");
    rig.tap("buyGunsungLaser");
    rig.frames(6);
    rig.look("shop-refused");
    rig.tap("buyBLsungluc");
    rig.frames(6);
    rig.look("shop-bought");
    rig.tap("tatShopping");
}

void selectScreens(ScreenRig& rig) {
    returningPlayer(7, 95, 3, 12);
    rig.open(scene::kSelectLevel);
    rig.look("select-level");
    rig.tap("nextPage");
    rig.frames(30);
    rig.look("select-level-page-2");
    rig.tap("previousPage");
    rig.frames(30);
    rig.tap("clickButton", 7);
    rig.look("loading");
}

Maze& level(ScreenRig& rig, int number) {
    Prefs::setInt(savekey::kLevelnow, number);
    rig.open(scene::kMazeLevel);
    return rig.find<Maze>();
}

void win(ScreenRig& rig, Maze& maze) {
    maze.clickPlayminiMap();
    rig.frames(1);
    rig.find<SimpleCharacterControl>().winPanel = true;
    rig.frames(2);
}

void levelScreens(ScreenRig& rig) {
    returningPlayer(5, 120, 2, 3);
    Maze& maze = level(rig, 5);
    rig.look("level-preview");
    rig.tap("clickPlayminiMap");
    rig.frames(20);
    rig.look("level-play");
    rig.tap("pauseGame");
    rig.look("level-paused");
    rig.tap("resumeGame");
    rig.tap("useMap");
    rig.frames(3);
    rig.look("level-map-view");
    rig.tap("clickPlayminiMap");
    rig.tap("clickShopping");
    rig.look("level-shop");
    rig.tap("tatShopping");
    maze.timePlay = 0.001f;
    rig.frames(2);
    rig.look("level-lost-out-of-time");
    rig.tap("clickHome");

    Maze& again = level(rig, 5);
    again.clickPlayminiMap();
    rig.frames(1);
    again.health = 0.0f;
    rig.frames(2);
    rig.look("level-lost-defeated");
    Prefs::setInt(savekey::kHeart, 0);
    Prefs::setInt(savekey::kGold, 10);
    rig.tap("clickLose");
    rig.look("level-heart-offer");
    rig.tap("ShowGetHeart");
    rig.look("level-need-gold");
    rig.tap("tatShowGetHeart");

    Prefs::setInt(savekey::kBuysungak, 1);
    win(rig, level(rig, 6));
    rig.look("level-won");
    Prefs::setInt(savekey::kLvcaonhat, LevelRules::kLastLevel);
    win(rig, level(rig, LevelRules::kLastLevel));
    rig.look("level-finished");
}

void everyScreen(int width, int height, const Insets& unsafe) {
    ScreenRig rig(width, height, unsafe);
    if (!rig.rendering()) GTEST_SKIP() << "needs SDL_VIDEODRIVER=offscreen and Mesa's GL ES";
    menuScreens(rig);
    selectScreens(rig);
    levelScreens(rig);
    rig.open(scene::kFirstPersonRange);
    rig.frames(60);  // the gun in hand and its icons are in
    rig.look("range");
}
}  // namespace

TEST(Screens, DesktopWindow1280x720) {
    everyScreen(1280, 720, {});
}

// 19.5:9 in landscape: the camera cut-out on the left, the gesture bar along the bottom.
TEST(Screens, PhoneWithCutOut2400x1080) {
    everyScreen(2400, 1080, {132.0f, 0.0f, 48.0f, 42.0f});
}

TEST(Screens, Tablet2048x1536) {
    everyScreen(2048, 1536, {});
}
