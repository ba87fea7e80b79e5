/*
 * Builds the main menu in one pass: first the manager object with its MNGMenu, MenuSummary and
 * SoundSettingsPanel components, then the canvases whose widgets are bound to them. The binding
 * runs both ways: buttons call methods of the components, and the builders store references to
 * labels, panels and sliders in the components' fields. The components must therefore exist before
 * the functions that fill them are called.
 */
#include "content/menu/MenuScreen.h"

#include <functional>
#include <string>

#include "content/Scenes.h"
#include "content/common/HeartOffer.h"
#include "content/common/Icons.h"
#include "content/common/Music.h"
#include "content/common/Sounds.h"
#include "content/common/UiKit.h"
#include "content/maze/MazeShop.h"
#include "content/menu/MenuLook.h"
#include "content/menu/SoundCard.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"
#include "progress/MNGMenu.h"
#include "progress/MenuSummary.h"
#include "progress/SoundSettingsPanel.h"
#include "vocab/Scenes.h"

namespace menucontent {
namespace {
using namespace uikit;

// The title on a band across the whole width, however wide the screen.
void title(GameObject& root) {
    GameObject& band = box(root, "TitleBand", kTop, {0, 96}, {0, 176});
    // Anchors at 0 and 1 tie the band's sides to the parent's, so the width of 0 given above means
    // no extra width rather than none. The pivot on the top edge keeps the band hanging 96 units
    // below the parent's top.
    UiRect* r = band.getComponent<UiRect>();
    r->anchorMin = {0.0f, 0.0f};
    r->anchorMax = {1.0f, 0.0f};
    r->pivot = {0.5f, 0.0f};
    panel(band, {style::kCard.r, style::kCard.g, style::kCard.b, 0.6f});
    for (glm::vec2 anchor : {kTop, kBottom}) {
        GameObject& line = box(band, "Rule", anchor, {0, 0}, {0, 2});
        UiRect* lr = line.getComponent<UiRect>();
        lr->anchorMin = {0.0f, anchor.y};
        lr->anchorMax = {1.0f, anchor.y};
        panel(line, {style::kOutline.r, style::kOutline.g, style::kOutline.b, 0.7f});
    }
    strong(band, "Title", "MAZE", kCentre, {0, -18}, {800, 124}, style::kDisplay, TextAlign::Center,
           style::kGold);
}

// Under the title: the tagline and how to play for a new player, how far a returning one
// has come.
void summaryLines(GameObject& safe, MenuSummary& summary) {
    // This group and the returning player's cover the same area and put their first lines at the
    // same height, so they are alternatives, not to be shown together; summary gets a reference to
    // each.
    GameObject& fresh = cover(safe, "NewPlayer");
    label(fresh, "Tagline", "Find the glowing exit before the clock runs out", kTop, {0, 190},
          {1000, 40}, style::kBody, TextAlign::Center, style::kTextMuted);
    GameObject& tips = box(fresh, "HowToPlay", kTop, {0, 262}, {880, 50});
    hudSurface(tips, 26);
    icon(tips, "Flag", icons::flag(), kLeft, {14, 0}, {36, 36});
    label(tips, "Text", "Tap PLAY. Steer with your left thumb, fire with your right.", kLeft,
          {60, 0}, {800, 44}, style::kLabel, TextAlign::Left, style::kText)
        .shrinkToFit = true;
    GameObject& back = cover(safe, "Returning");
    summary.progressLine = Ref<Label>(label(back, "Progress", "", kTop, {0, 190}, {1000, 40},
                                            style::kBody, TextAlign::Center, style::kTextMuted));
    summary.newPlayer = Ref<GameObject>(fresh);
    summary.returning = Ref<GameObject>(back);
}

// Hearts, gold and diamonds along the top right.
void counters(GameObject& safe, MNGMenu& menu) {
    // The offsets run leftwards from the right edge in steps of 158 + 12 = 170: diamonds at 0,
    // gold at -170, hearts at -340. A change of width keeps the gaps at 12.
    const glm::vec2 size{158, 54};
    menu.kimcuong = Ref<Label>(
        counter(safe, "Diamonds", icons::diamond(), style::kDiamond, kTopRight, {0, 0}, size));
    menu.gold = Ref<Label>(
        counter(safe, "Gold", icons::gold(), style::kGold, kTopRight, {-(size.x + 12), 0}, size));
    menu.heart = Ref<Label>(counter(safe, "Hearts", icons::heart(), style::kHeart, kTopRight,
                                    {-2 * (size.x + 12), 0}, size));
}

void startButtons(GameObject& safe, GameObject& centre, MNGMenu& menu, MenuSummary& summary) {
    // choitudau takes the scene index as an argument, hence a lambda where the methods without one
    // use call(). It holds a Ref and tests it on each tap, so a tap does nothing once the menu
    // component is gone.
    Button& play = button(
        centre, "choitudau",
        [ref = Ref<MNGMenu>(menu)] {
            if (MNGMenu* m = ref.get()) m->choitudau(scene::kMazeLevelIndex);
        },
        "", kCentre, {0, 70}, {440, 124}, style::kPrimary, scene::kMazeLevelIndex);
    play.sound = "play";
    GameObject& p = play.gameObject();
    icon(p, "Icon", icons::play(), kLeft, {36, 0}, {64, 64});
    strong(p, "Text", "PLAY", kCentre, {40, -16}, {280, 60}, 54);
    summary.playsLevel =
        Ref<Label>(strong(p, "Level", "", kCentre, {40, 30}, {280, 34}, style::kLabel,
                          TextAlign::Center, {0.85f, 1.0f, 0.9f, 1.0f}));
    // The other ways in, side by side under PLAY.
    const glm::vec2 size{260, 84};
    // Three buttons 260 wide with gaps of 24 stand at -284, 0 and 284, a row 828 wide centred
    // under PLAY.
    const float y = 218.0f, step = size.x + 24.0f;
    iconButton(centre, "choitiep", call(menu, &MNGMenu::choitiep), icons::flag(), "LEVELS", kCentre,
               {-step, y}, size, style::kSecondary);
    iconButton(centre, "Shop", call(menu, &MNGMenu::Shop), icons::bag(), "SHOP", kCentre, {0, y},
               size, style::kAccent);
    // The first-person shooting range, a side attraction beside the maze.
    iconButton(
        centre, "openRange", [] { Application::loadScene(scene::kFirstPersonRange); },
        icons::pistol(), "RANGE", kCentre, {step, y}, size, style::kNeutral);
    iconButton(safe, "quitBT", call(menu, &MNGMenu::quitBT), icons::close(), "QUIT", kTopLeft,
               {0, 0}, {170, 58}, style::kDanger)
        .sound = "back";
}

void heartOffers(GameObject& root, MNGMenu& menu) {
    // The calls are given by position, so their order must match the fields of HeartOfferCalls.
    // The third, which opens the yesno panel, looks the panel up when tapped: menu.yesno is not
    // set until buildHeartOffers has returned, so a reference copied here would not lead to that
    // panel.
    uikit::HeartOfferCalls calls{call(menu, &MNGMenu::getHeart), call(menu, &MNGMenu::tatGetHeart),
                                 [ref = Ref<MNGMenu>(menu)] {
                                     if (GameObject* p = ref ? ref->yesno.get() : nullptr)
                                         p->setActive(true);
                                 },
                                 call(menu, &MNGMenu::clickYes), call(menu, &MNGMenu::clickNo)};
    uikit::HeartOfferNames names{"getHeart", "tatGetHeart", "clickYes", "clickNo"};
    uikit::HeartOfferPanels panels = buildHeartOffers(root, "getheart", "needGoldGetHeart", "yesno",
                                                      "Playing costs hearts.", calls, names);
    menu.getheart = Ref<GameObject>(panels.offer);
    menu.needGoldGetHeart = Ref<GameObject>(panels.needGold);
    menu.yesno = Ref<GameObject>(panels.confirm);
    menu.restoreOffer = Ref<GameObject>(panels.restore);
    menu.yesnoMessage = Ref<Label>(*panels.confirmMessage);
}
}  // namespace

void buildMenuScreen(Scene& scene) {
    camera(scene, "MenuCamera");
    music::addMenuMusic(scene);
    GameObject& manager = scene.createObject("MNGMenu");
    MNGMenu& menu = manager.addComponent<MNGMenu>();
    menu.mp3 = Ref<AudioSource>(sounds::addSource(manager, "buttonClick", 0.8f));
    MenuSummary& summary = manager.addComponent<MenuSummary>();
    SoundSettingsPanel& sound = manager.addComponent<SoundSettingsPanel>();

    GameObject& root = canvas(scene, "MenuCanvas");
    backdrop(root);
    // Built on root rather than safe, so the band reaches the screen's sides past the safe
    // margins.
    title(middle(root, "Middle", 720));
    GameObject& safe = safeRoot(root, "Safe");
    // What sits under the title keeps to it on a taller screen.
    GameObject& centre = middle(safe, "Middle", 720 - 2 * style::kMargin);
    summaryLines(centre, summary);
    counters(safe, menu);
    startButtons(safe, centre, menu, summary);
    settingsButton(safe, sound);
    // The canvases from here on are numbered 1 to 3 to layer them: offers and sound card over the
    // menu, the shop over those, and loading on top.
    GameObject& cards = canvas(scene, "OfferCanvas", 1);
    heartOffers(cards, menu);
    soundCard(cards, sound);
    menu.shopping = Ref<GameObject>(mazecontent::buildShop(canvas(scene, "ShopCanvas", 2)));
    uikit::Loading loading = loadingPanel(canvas(scene, "LoadingCanvas", 3));
    menu.loadingScene = Ref<GameObject>(loading.panel);
    menu.slider = Ref<Slider>(*loading.slider);
}
}  // namespace menucontent
