#include "content/menu/MenuScreen.h"

#include <functional>
#include <string>

#include "content/Scenes.h"
#include "content/common/Music.h"
#include "content/common/RestoreOffer.h"
#include "content/common/Sounds.h"
#include "content/common/UiKit.h"
#include "content/maze/MazeShop.h"
#include "content/menu/MenuLook.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "progress/MNGMenu.h"
#include "vocab/Scenes.h"

namespace menucontent {
namespace {
using namespace uikit;

void title(GameObject& root) {
    GameObject& band = box(root, "TitleBand", kTop, {0, 110}, {1280, 190});
    panel(band, {0.1f, 0.13f, 0.22f, 0.85f});
    label(band, "Title", "MAZE", kCentre, {0, -20}, {800, 130}, 120, TextAlign::Center, kGold);
    label(band, "Subtitle", "Find the way out before the clock runs down", kBottom, {0, -10},
          {900, 40}, 28, TextAlign::Center, kMuted);
}

// Hearts, gold and diamonds along the top right.
void counters(GameObject& root, MNGMenu& menu) {
    GameObject& bar = box(root, "Counters", kTopRight, {-20, 20}, {540, 64});
    panel(bar, {0.0f, 0.0f, 0.0f, 0.45f});
    const struct {
        const char* name;
        glm::vec4 colour;
        Ref<Label> MNGMenu::*field;
    } items[] = {{"Hearts", kHeart, &MNGMenu::heart},
                 {"Gold", kGold, &MNGMenu::gold},
                 {"Diamonds", kDiamond, &MNGMenu::kimcuong}};
    float x = 18.0f;
    for (const auto& item : items) {
        GameObject& icon = box(bar, std::string(item.name) + "Icon", kLeft, {x, 0}, {28, 28});
        icon.addComponent<UiImage>().color = item.colour;
        menu.*item.field = Ref<Label>(label(bar, item.name, "0", kLeft, {x + 38, 0}, {120, 48}, 34,
                                            TextAlign::Left, item.colour));
        x += 176.0f;
    }
}

void startButtons(GameObject& root, MNGMenu& menu) {
    button(
        root, "choitudau",
        [ref = Ref<MNGMenu>(menu)] {
            if (MNGMenu* m = ref.get()) m->choitudau(scene::kMazeLevelIndex);
        },
        "PLAY", kCentre, {0, 30}, {420, 110}, kGreen, scene::kMazeLevelIndex);
    button(root, "choitiep", call(menu, &MNGMenu::choitiep), "CONTINUE", kCentre, {0, 155},
           {420, 96}, kBlue);
    button(root, "Shop", call(menu, &MNGMenu::Shop), "SHOP", kBottomLeft, {40, -40}, {220, 84},
           {0.78f, 0.55f, 0.12f, 0.95f});
    button(root, "quitBT", call(menu, &MNGMenu::quitBT), "QUIT", kBottomRight, {-40, -40},
           {220, 84}, kRed);
    // The first-person shooting range, a side attraction beside the maze.
    button(root, "openRange", [] { Application::loadScene(scene::kFirstPersonRange); }, "RANGE",
           kBottom, {0, -40}, {220, 84}, {0.35f, 0.35f, 0.45f, 0.95f});
}

void heartOffers(GameObject& root, MNGMenu& menu) {
    Card offer = card(root, "getheart", "NO HEARTS LEFT", {640, 340});
    label(*offer.body, "Offer", "Playing costs hearts.\nBuy a heart for 50 gold?", kCentre,
          {0, -20}, {540, 90}, 28);
    button(*offer.body, "getHeart", call(menu, &MNGMenu::getHeart), "BUY  50 GOLD", kBottomRight,
           {-20, -24}, {200, 70}, kGreen);
    button(*offer.body, "tatGetHeart", call(menu, &MNGMenu::tatGetHeart), "CLOSE", kBottomLeft,
           {20, -24}, {130, 70});
    // What opens the confirmation panel is this button of the offer.
    menu.restoreOffer =
        Ref<GameObject>(restoreoffer::button(*offer.body, [ref = Ref<MNGMenu>(menu)] {
            if (GameObject* p = ref ? ref->yesno.get() : nullptr) p->setActive(true);
        }));
    menu.getheart = Ref<GameObject>(offer.shade);

    Card notice = card(root, "needGoldGetHeart", "NOT ENOUGH GOLD", {520, 260});
    label(*notice.body, "Notice", "A heart costs 50 gold.", kCentre, {0, -10}, {480, 50}, 28);
    button(*notice.body, "tatGetHeart", call(menu, &MNGMenu::tatGetHeart), "OK", kBottom, {0, -20},
           {160, 64});
    menu.needGoldGetHeart = Ref<GameObject>(notice.shade);

    Card confirm = card(root, "yesno", "RESTORE HEARTS?", {560, 280});
    menu.yesnoMessage = Ref<Label>(restoreoffer::question(*confirm.body));
    button(*confirm.body, "clickYes", call(menu, &MNGMenu::clickYes), "YES", kBottomRight,
           {-30, -22}, {160, 66}, kGreen);
    button(*confirm.body, "clickNo", call(menu, &MNGMenu::clickNo), "NO", kBottomLeft, {30, -22},
           {160, 66});
    menu.yesno = Ref<GameObject>(confirm.shade);
}
}  // namespace

void buildMenuScreen(Scene& scene) {
    camera(scene, "MenuCamera");
    music::addMenuMusic(scene);
    GameObject& manager = scene.createObject("MNGMenu");
    MNGMenu& menu = manager.addComponent<MNGMenu>();
    menu.mp3 = Ref<AudioSource>(sounds::addSource(manager, "buttonClick", 0.8f));

    GameObject& root = canvas(scene, "MenuCanvas");
    title(root);
    counters(root, menu);
    startButtons(root, menu);
    heartOffers(canvas(scene, "OfferCanvas", 1), menu);
    menu.shopping = Ref<GameObject>(mazecontent::buildShop(canvas(scene, "ShopCanvas", 2)));
    Loading loading = loadingPanel(canvas(scene, "LoadingCanvas", 3));
    menu.loadingScene = Ref<GameObject>(loading.panel);
    menu.slider = Ref<Slider>(*loading.slider);
}
}  // namespace menucontent
