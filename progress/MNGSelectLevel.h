#pragma once
// The level-select screen's controller. Before its first frame it creates one copy of the
// level button template per level reached (1 to the saved "lvcaonhat"), in level order, and
// places each under the container; a level button writes its level into "levelnow" and loads
// the maze level (build index 2) behind the loading panel.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

class Label;
class Slider;

class MNGSelectLevel : public Component {
public:
    // More buttons than this are never made, whatever the saved key holds (the maze has 48
    // levels; a damaged save must not build millions of buttons).
    static constexpr int kMaxButtons = 200;

    Ref<GameObject> canvas;      // the container the level buttons go under
    TemplateRef buttonTemplate;  // carries a LevelButton (and a Button bound to clickButton)
    Ref<GameObject> loadingScene;
    Ref<Slider> slider;       // load progress, 0..1
    Ref<GameObject> nbutton;  // the level button created last

    void start() override;
    void reportState(StateReport& report) const override;

    // Places a newly created button under canvas, keeping its local placement.
    Routine createButton(Ref<GameObject> nbt);
    // Loads sceneIndex asynchronously; the slider shows progress / 0.9 until it is swapped in.
    Routine LoadAsynchoro(int sceneIndex);
    // Writes "levelnow" and loads the maze level; a second press while loading does nothing.
    void playLevel(int level);

    bool loading() const { return loading_; }

private:
    bool loading_ = false;
};

// One level button: a copy of the template, given its level by MNGSelectLevel.
class LevelButton : public Component {
public:
    Ref<MNGSelectLevel> mngsl;  // found before the button's first frame
    int levelbutton = 0;        // the level this button starts
    Ref<Label> text;            // the button's caption (template setting)

    void start() override;
    void clickButton();
};
