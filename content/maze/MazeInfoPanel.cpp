/*
 * Builds the stats card, the shop button and the four gun buttons, and separately the heart offer
 * panels, storing references to their labels, icons and panels in Maze. One index per gun ties its
 * parts together: its place in the guns table, its picture in gunArt, its position in the row and
 * the number given to SelectedGunMark. The row's AudioSource has to be added before the buttons,
 * since each of them picks it up while being built. A press on a gun button goes to SwitchGun, not
 * to Maze.
 */
#include "content/maze/MazeInfoPanel.h"

#include <functional>
#include <string>

#include "content/common/HeartOffer.h"
#include "content/common/Icons.h"
#include "content/common/Sounds.h"
#include "content/common/UiKit.h"
#include "level/Maze.h"
#include "level/Torch.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UiImage.h"
#include "weapons/SelectedGunMark.h"
#include "weapons/SwitchGun.h"

namespace mazecontent {
namespace {
using namespace uikit;

const glm::vec4 kGunButton{0.12f, 0.16f, 0.32f, 0.92f};
// The gun buttons along the bottom centre, between the joystick and the fire button.
constexpr float kGunButtonWidth = 124.0f;
constexpr float kGunButtonHeight = 92.0f;
constexpr float kGunButtonGap = 12.0f;

// Cases follow the order of the guns table in buildInfoPanel; any other number gets the laser
// picture.
const VectorIcon& gunArt(int kind) {
    switch (kind) {
        case 0:
            return icons::pistol();
        case 1:
            return icons::rifle();
        case 2:
            return icons::launcher();
        default:
            return icons::laser();
    }
}

// A gold frame around the button of the gun in hand.
void inHandFrame(GameObject& button, SwitchGun& selector, int index) {
    GameObject& frame = cover(button, "InHand");
    // The fill is fully transparent, so only the border shows and the gun's picture stays visible.
    Panel& p = panel(frame, glm::vec4(0.0f));
    p.cornerRadius = style::kRadiusChip;
    p.borderWidth = 4.0f;
    p.borderColor = style::kMarker;
    // The frame covers the whole button and would otherwise take the presses meant for it.
    p.raycastTarget = false;
    // The component sits on the button, so switching the frame off does not switch off the
    // component that refers to it.
    auto& mark = button.addComponent<SelectedGunMark>();
    mark.selector = Ref<SwitchGun>(selector);
    mark.index = index;
    mark.mark = Ref<GameObject>(frame);
}

struct GunButtonRecipe {
    const char* operation;
    void (SwitchGun::*select)();
    Ref<Label> Maze::*rounds;
    Ref<Label> Maze::*level;  // null: the gun has no level label on the panel
    // Set this together with owned, or leave both null: gunButton tests only owned before it
    // writes through the two of them.
    Ref<GameObject> Maze::*locked;
    Ref<GameObject> Maze::*owned;
};

void gunButton(GameObject& row, Maze& maze, SwitchGun& selector, int index,
               const GunButtonRecipe& gun) {
    // Subtracting 1.5 centres four buttons: with a step of 124 + 12 = 136 they land at -204, -68,
    // 68 and 204.
    float x = (static_cast<float>(index) - 1.5f) * (kGunButtonWidth + kGunButtonGap);
    Ref<SwitchGun> target(selector);
    // Copied out because the recipe is a local of buildInfoPanel and is gone by the time the
    // button is pressed.
    auto select = gun.select;
    Ref<AudioSource> sound(row.getComponent<AudioSource>());
    Button& b = button(
        row, gun.operation,
        [target, select, sound] {
            if (SwitchGun* g = target.get()) (g->*select)();
            if (AudioSource* s = sound.get()) s->play();
        },
        "", kCentre, {x, 0}, {kGunButtonWidth, kGunButtonHeight}, kGunButton);
    b.sound = "";  // the gun change has its own sound
    GameObject& o = b.gameObject();
    if (Panel* p = o.getComponent<Panel>()) p->cornerRadius = style::kRadiusChip;
    Icon& art = icon(o, "Icon", gunArt(index), kCentre, {0, -14}, {84, 56});
    if (gun.owned) {
        // Reads as maze.*(gun.owned), since the dot binds tighter. The picture and the lock share
        // one spot, and Maze gets a reference to each.
        maze.*gun.owned = Ref<GameObject>(art.gameObject());
        maze.*gun.locked = Ref<GameObject>(
            icon(o, "Locked", icons::lock(), kCentre, {0, -14}, {50, 50}).gameObject());
    }
    maze.*gun.rounds = Ref<Label>(strong(o, "Rounds", "0", kBottomRight, {-10, -4}, {80, 30},
                                         style::kLabel, TextAlign::Right));
    if (gun.level) {
        label(o, "LevelCaption", "Lv", kBottomLeft, {10, -6}, {26, 26}, style::kCaption,
              TextAlign::Left, style::kTextMuted);
        maze.*gun.level = Ref<Label>(strong(o, "Level", "0", kBottomLeft, {32, -4}, {34, 30},
                                            style::kLabel, TextAlign::Left, style::kGold));
    }
    inHandFrame(o, selector, index);
}

// Health, hearts, gold and diamonds at the top left, the shop button beneath them.
void statsCard(GameObject& play, Maze& maze) {
    GameObject& card = box(play, "Stats", kTopLeft, {0, 0}, {420, 104});
    hudSurface(card, 20);
    strong(card, "HealthCaption", "HP", kTopLeft, {14, 8}, {44, 32}, style::kLabel, TextAlign::Left,
           style::kHealth);
    GameObject& track = box(card, "HealthTrack", kTopLeft, {60, 14}, {344, 22});
    wellSurface(track, 11);
    // Same place and size as the track, so a full bar covers it exactly and the track shows
    // wherever the bar falls short.
    GameObject& fill = box(card, "HealthBar", kTopLeft, {60, 14}, {344, 22});
    UiImage& bar = fill.addComponent<UiImage>();
    bar.color = style::kHealth;
    bar.cornerRadius = 11.0f;
    bar.raycastTarget = false;
    maze.healthBar = Ref<UiImage>(bar);
    const struct {
        const char* name;
        const VectorIcon& art;
        glm::vec4 colour;
        Ref<Label> Maze::*field;
    } counts[] = {{"Hearts", icons::heart(), style::kHeart, &Maze::hearttext},
                  {"Gold", icons::gold(), style::kGold, &Maze::goldMHC},
                  {"Diamonds", icons::diamond(), style::kDiamond, &Maze::KCMHC}};
    // Columns start at 14, 150 and 286; the last text ends at 286 + 42 + 88 = 416, just inside the
    // 420 wide card.
    for (int i = 0; i < 3; ++i) {
        float x = 14.0f + 136.0f * static_cast<float>(i);
        icon(card, std::string(counts[i].name) + "Icon", counts[i].art, kTopLeft, {x, 50},
             {36, 36});
        maze.*counts[i].field =
            Ref<Label>(strong(card, counts[i].name, "0", kTopLeft, {x + 42, 48}, {88, 40},
                              style::kBody, TextAlign::Left, counts[i].colour));
    }
    iconButton(play, "clickShopping", call(maze, &Maze::clickShopping), icons::bag(), "SHOP",
               kTopLeft, {0, 118}, {170, 64}, style::kAccent);
}
}  // namespace

void buildInfoPanel(GameObject& canvasRoot, Maze& maze, SwitchGun& selector) {
    GameObject& safe = safeRoot(canvasRoot, "Safe");
    // Like the play controls, hidden over the preview and the map view.
    GameObject& play = cover(safe, "Info");
    safe.addComponent<Torch>().obj = Ref<GameObject>(play);
    statsCard(play, maze);
    GameObject& row = box(play, "GunButtons", kBottom, {0, -4},
                          {4 * kGunButtonWidth + 3 * kGunButtonGap, kGunButtonHeight});
    const GunButtonRecipe guns[] = {
        {"sungluc", &SwitchGun::sungluc, &Maze::BLsungluc, &Maze::lvsungluc, nullptr, nullptr},
        {"sungAK", &SwitchGun::sungAK, &Maze::BLAK, &Maze::lvak, &Maze::im3, &Maze::ob3},
        {"sungbapchuoi", &SwitchGun::sungbapchuoi, &Maze::BLrocket, &Maze::lvlaser, &Maze::im1,
         &Maze::ob1},
        {"laser", &SwitchGun::laser, &Maze::BLlaser, nullptr, &Maze::im2, &Maze::ob2},
    };
    sounds::addSource(row, "weaponChange", 0.7f);
    for (int i = 0; i < 4; ++i) gunButton(row, maze, selector, i, guns[i]);
}

void buildHeartOffers(GameObject& root, Maze& maze) {
    HeartOfferCalls calls{call(maze, &Maze::ShowGetHeart), call(maze, &Maze::tatShowGetHeart),
                          [ref = Ref<Maze>(maze)] {
                              // Read at the moment of the press: PanelYesno is stored only after
                              // the panels are built, further down, so a copy taken here would
                              // miss the new panel.
                              if (GameObject* p = ref ? ref->PanelYesno.get() : nullptr)
                                  p->setActive(true);
                          },
                          call(maze, &Maze::ShowYesGetheart), call(maze, &Maze::ShowNoGetheart)};
    HeartOfferNames names{"ShowGetHeart", "tatShowGetHeart", "ShowYesGetheart", "ShowNoGetheart"};
    // The longer argument list picks another overload of the same name, so this is not recursion.
    HeartOfferPanels panels =
        buildHeartOffers(root, "PanelGetheart", "needGoldGetHeart", "PanelYesno",
                         "A retry costs one heart.", calls, names);
    maze.PanelGetheart = Ref<GameObject>(panels.offer);
    maze.needGoldGetHeart = Ref<GameObject>(panels.needGold);
    maze.PanelYesno = Ref<GameObject>(panels.confirm);
    maze.restoreOffer = Ref<GameObject>(panels.restore);
    maze.yesnoMessage = Ref<Label>(*panels.confirmMessage);
}
}  // namespace mazecontent
