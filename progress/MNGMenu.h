#pragma once
// The main menu's controller. The first press of either start button initialises the saved
// profile; a returning player with no hearts is offered a heart for gold instead of a start.
// Starting a level loads it by build index behind the loading panel; continuing opens the
// level-select screen. The hearts, gold and diamond labels follow the saved keys every frame.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AudioSource;
class Label;
class Slider;

class MNGMenu : public Component {
public:
    Ref<AudioSource> mp3;      // the button sound
    int lvcaonhat = 0;         // the saved highest level, copied at a start press
    Ref<GameObject> getheart;  // offers a heart for 50 gold after a refused start
    Ref<GameObject> yesno;     // confirmation whose yes restores the hearts to 3 for diamonds
    Ref<Label> heart;
    Ref<GameObject> loadingScene;
    Ref<Slider> slider;  // load progress, 0..1
    Ref<GameObject> shopping;
    Ref<Label> gold;
    Ref<Label> kimcuong;
    Ref<GameObject> needGoldGetHeart;
    Ref<GameObject> restoreOffer;  // the heart offer's RESTORE: shown only while it can help
    Ref<Label> yesnoMessage;       // the confirmation panel's word when diamonds are short

    void start() override;
    void update() override;
    void reportState(StateReport& report) const override;

    // Start playing: the maze level at build index sceneInt (the button's argument).
    void choitudau(int sceneInt);
    // Continue: the level-select screen.
    void choitiep();
    void Shop();
    void getHeart();
    void tatGetHeart();
    void clickYes();
    void clickNo();
    void quitBT();

    // Loads sceneIndex asynchronously; the slider shows progress / 0.9 until it is swapped in.
    Routine LoadAsynchoro(int sceneIndex);

    // Whether a load has begun (the start buttons do nothing more from then on).
    bool loading() const { return loading_; }

private:
    // Writes the first-run values when "landau" reads 0; returns whether it did.
    bool initialiseProfile();
    bool refusedForHearts();
    void playSound();
    void setShown(const Ref<GameObject>& object, bool shown);

    bool loading_ = false;
};
