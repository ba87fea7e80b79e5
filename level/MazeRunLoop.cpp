// The run loop of Maze: the preview with the overview camera, then the play countdown in
// the dark until a win or a loss; the map view and the flashlight buttons.
#include "level/Maze.h"

#include <string>

#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Label.h"
#include "player/SimpleCharacterControl.h"

void Maze::update() {
    showInforPanel();
    if (!tatPanelbigen) {
        previewStep();
        return;
    }
    playStep();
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
        float battery = Prefs::getFloat("usedenpin");
        if (battery > 0.0f) {
            Prefs::setFloat("usedenpin", battery - Time::deltaTime());
        } else {
            Prefs::setFloat("usedenpin", 0.0f);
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
    Prefs::setInt("heart", Prefs::getInt("heart") + 1);
    Prefs::setInt("gold", Prefs::getInt("gold") + goldthuong);
    Prefs::setInt("dansungluc", Prefs::getInt("dansungluc") + bulletSLthuong);
    if (Prefs::getInt("buysungak") != 0) {
        bulletAKthuong = 10 * Random::rangeInt(0, 5);
        Prefs::setInt("danak", Prefs::getInt("danak") + bulletAKthuong);
        if (Label* l = bulletAKthuongtext.get()) l->setText("+" + std::to_string(bulletAKthuong));
    } else if (Label* l = bulletAKthuongtext.get()) {
        l->setText("+0");
    }
    LevelNow += 1;
    Prefs::setInt("levelnow", LevelNow);
    if (Label* l = goldthuongtext.get()) l->setText("+" + std::to_string(goldthuong));
    if (Label* l = bulletSLthuongtext.get()) l->setText("+" + std::to_string(bulletSLthuong));
    setShown(PanelWin, true);
    if (Prefs::getInt("lvcaonhat") < LevelNow) Prefs::setInt("lvcaonhat", LevelNow);
    if (Prefs::getInt("levelnow") > 48) setShown(PanelFinishGame, true);
    PlayingGame = false;
}

void Maze::useMap() {
    if (Prefs::getInt("usemap") < 1) return;
    tatPanelbigen = false;
    PlayingGame = false;
    Prefs::setInt("usemap", Prefs::getInt("usemap") - 1);
    time = 10.0f;
    setShown(PanelBegin, true);
}

void Maze::useDenPin() {
    if (Prefs::getFloat("usedenpin") > 0.0f) {
        openDenPin = !openDenPin;
        setShown(denpin, openDenPin);
        return;
    }
    Prefs::setFloat("usedenpin", 0.0f);
}

void Maze::clickPlayminiMap() {
    setShown(PanelBegin, false);
    tatPanelbigen = true;
    PlayingGame = true;
}
