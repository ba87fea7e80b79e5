// The run loop of Maze: the preview with the overview camera, then the play countdown in
// the dark until a win or a loss; the map view and the flashlight buttons.
#include "level/Maze.h"

#include <string>

#include "level/LevelRules.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Label.h"
#include "player/SimpleCharacterControl.h"
#include "vocab/SaveKeys.h"

void Maze::update() {
    showInforPanel();
    if (!tatPanelbigen) {
        previewStep();
    } else {
        playStep();
    }
    holdCharacterUnlessPlaying();
}

// The character moves only while the level is played: not in the preview, a map view or
// after the end (the clocks stand still then, and the exit must not be reached).
void Maze::holdCharacterUnlessPlaying() {
    if (SimpleCharacterControl* c = pl.get()) c->canMove = PlayingGame;
}

void Maze::previewStep() {
    setShown(lightSun, true);
    if (Label* l = textTime.get()) l->setText(Label::format(time, "00"));
    if (GameObject* cam = cmrminiMap.get()) {
        cam->transform().setPosition(
            {size * Rows * 0.5f, size * (Rows + 4), -size * Columns * 0.5f});
        cam->transform().setEulerAngles({90, 0, 0});
    }
    time -= Time::deltaTime();
    if (time <= 0.0f) {
        time = 0.0f;
        setShown(PanelBegin, false);
        tatPanelbigen = true;
        PlayingGame = true;
    }
}

void Maze::playStep() {
    if (openDenPin) {
        float battery = Prefs::getFloat(savekey::kUsedenpin);
        if (battery > 0.0f) {
            Prefs::setFloat(savekey::kUsedenpin, battery - Time::deltaTime());
        } else {
            Prefs::setFloat(savekey::kUsedenpin, 0.0f);
            setShown(denpin, false);
            openDenPin = false;
        }
    }
    setShown(lightSun, false);
    if (Label* l = textTimePlay.get()) l->setText(Label::format(timePlay, "000"));
    if (PlayingGame) {
        if (timePlay > 0.0f) {
            timePlay -= Time::deltaTime();
            if (SimpleCharacterControl* c = pl.get(); c && c->winPanel) win();
        } else {
            health = 0.0f;
            timePlay = 0.0f;
            setShown(PanelLose, true);
            PlayingGame = false;
        }
    }
    if (health <= 0.0f) {
        health = 0.0f;
        setShown(PanelLose, true);
        PlayingGame = false;
    }
}

void Maze::win() {
    timePlay = 0.0f;
    goldthuong = 20 * Random::rangeInt(1, 11);
    bulletSLthuong = 20 * Random::rangeInt(1, 6);
    Prefs::addInt(savekey::kHeart, 1);
    Prefs::addInt(savekey::kGold, goldthuong);
    Prefs::addInt(savekey::kDansungluc, bulletSLthuong);
    if (Prefs::getInt(savekey::kBuysungak) != 0) {
        bulletAKthuong = 10 * Random::rangeInt(0, 5);
        Prefs::addInt(savekey::kDanak, bulletAKthuong);
        if (Label* l = bulletAKthuongtext.get()) l->setText("+" + std::to_string(bulletAKthuong));
    } else if (Label* l = bulletAKthuongtext.get()) {
        l->setText("+0");
    }
    // Diamonds are what the rifle, the laser, the launcher and the gold packs cost; a win is
    // the one way to earn them.
    kimcuongthuong = LevelRules::of(LevelNow).winDiamonds;
    Prefs::addInt(savekey::kKimcuong, kimcuongthuong);
    if (Label* l = kimcuongthuongtext.get()) l->setText("+" + std::to_string(kimcuongthuong));
    LevelNow += 1;
    Prefs::setInt(savekey::kLevelnow, LevelNow);
    if (Label* l = goldthuongtext.get()) l->setText("+" + std::to_string(goldthuong));
    if (Label* l = bulletSLthuongtext.get()) l->setText("+" + std::to_string(bulletSLthuong));
    setShown(PanelWin, true);
    if (LevelRules::saved(savekey::kLvcaonhat) < LevelNow)
        Prefs::setInt(savekey::kLvcaonhat, LevelNow);
    if (LevelNow > LevelRules::kLastLevel) {
        // The last level's own panel stands alone rather than over the win panel.
        setShown(PanelWin, false);
        setShown(PanelFinishGame, true);
    }
    PlayingGame = false;
}

void Maze::useMap() {
    if (Prefs::getInt(savekey::kUsemap) < 1) return;
    tatPanelbigen = false;
    PlayingGame = false;
    Prefs::addInt(savekey::kUsemap, -1);
    time = 10.0f;
    setShown(PanelBegin, true);
    holdCharacterUnlessPlaying();
}

void Maze::useDenPin() {
    if (Prefs::getFloat(savekey::kUsedenpin) > 0.0f) {
        openDenPin = !openDenPin;
        setShown(denpin, openDenPin);
        return;
    }
    Prefs::setFloat(savekey::kUsedenpin, 0.0f);
}

void Maze::clickPlayminiMap() {
    setShown(PanelBegin, false);
    tatPanelbigen = true;
    PlayingGame = true;
    holdCharacterUnlessPlaying();
}
