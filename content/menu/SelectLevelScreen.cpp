#include "content/menu/SelectLevelScreen.h"
#include "content/common/Music.h"

#include "content/common/UiKit.h"
#include "content/menu/LevelGrid.h"
#include "content/menu/MenuLook.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiFactory.h"
#include "progress/MNGSelectLevel.h"
#include "vocab/Scenes.h"

namespace menucontent {
namespace {
using namespace uikit;

constexpr int kColumns = 10;
const glm::vec2 kCell{104.0f, 80.0f};
const glm::vec2 kGap{12.0f, 12.0f};

// A level button: the backdrop, the button bound to clickButton (its argument, the level, is
// given by MNGSelectLevel) and the caption that LevelButton writes.
TemplateRef levelButtonTemplate() {
    return makeTemplate({.name = "LevelButton", .build = [](GameObject& root) {
                             root.addComponent<UiRect>().place({0, 0}, {0, 0}, kCell);
                             root.addComponent<Panel>().color = kBlue;
                             LevelButton& lb = root.addComponent<LevelButton>();
                             root.addComponent<Button>("clickButton", [ref = Ref<LevelButton>(lb)] {
                                 if (LevelButton* b = ref.get()) b->clickButton();
                             });
                             lb.text = Ref<Label>(
                                 UiFactory::label(root, "Text", UiPlace::fill(), "", 38));
                         }});
}
}  // namespace

void buildSelectLevel(Scene& scene) {
    camera(scene, "SelectCamera");
    music::addMenuMusic(scene);
    GameObject& root = canvas(scene, "SelectCanvas");
    label(root, "Title", "SELECT LEVEL", kTop, {0, 40}, {800, 80}, 64, TextAlign::Center, kGold);
    glm::vec2 gridSize{kColumns * kCell.x + (kColumns - 1) * kGap.x, 5 * kCell.y + 4 * kGap.y};
    GameObject& grid = box(root, "Levels", kTop, {0, 150}, gridSize);
    LevelGrid& layout = grid.addComponent<LevelGrid>();
    layout.cellSize = kCell;
    layout.spacing = kGap;
    layout.columns = kColumns;
    button(
        root, "clickBack", [] { Application::loadScene(scene::kMenuScreen); }, "BACK", kBottomLeft,
        {40, -40}, {200, 80}, kRed);

    Loading loading = loadingPanel(canvas(scene, "LoadingCanvas", 3));
    GameObject& manager = scene.createObject("MNGSelectLevel");
    MNGSelectLevel& mng = manager.addComponent<MNGSelectLevel>();
    mng.canvas = Ref<GameObject>(grid);
    mng.buttonTemplate = levelButtonTemplate();
    mng.loadingScene = Ref<GameObject>(loading.panel);
    mng.slider = Ref<Slider>(*loading.slider);
}
}  // namespace menucontent
