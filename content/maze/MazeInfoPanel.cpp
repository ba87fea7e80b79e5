#include "content/maze/MazeInfoPanel.h"

#include <functional>
#include <string>

#include "content/common/RestoreOffer.h"
#include "content/common/Sounds.h"
#include "content/common/UiKit.h"
#include "content/maze/MazeColours.h"
#include "level/Maze.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UiImage.h"
#include "weapons/SelectedGunMark.h"
#include "weapons/SwitchGun.h"

namespace mazecontent {
namespace {
using namespace uikit;

const glm::vec4 kHeartColour{0.95f, 0.25f, 0.3f, 1.0f};
const glm::vec4 kPanelMuted{0.8f, 0.8f, 0.8f, 1.0f};
const glm::vec4 kGunButton{0.12f, 0.16f, 0.26f, 0.88f};
const glm::vec4 kBlue{0.18f, 0.42f, 0.75f, 0.92f};
const glm::vec4 kInHand{1.0f, 0.85f, 0.3f, 1.0f};  // the frame of the gun in hand
// The gun buttons along the bottom centre, between the joystick and the fire button.
constexpr float kGunButtonWidth = 120.0f;
constexpr float kGunButtonGap = 12.0f;

GameObject& rect(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                 glm::vec2 size, const glm::vec4& colour) {
    GameObject& o = box(parent, name, anchor, position, size);
    UiImage& image = o.addComponent<UiImage>();
    image.color = colour;
    image.raycastTarget = false;
    return o;
}

// A gun's silhouette, drawn with a few bars: receiver, barrel and grip.
GameObject& gunIcon(GameObject& parent, int kind) {
    struct Shape {
        glm::vec2 body, barrel;
        glm::vec4 colour;
    };
    const Shape shapes[] = {{{30, 12}, {16, 6}, {0.75f, 0.75f, 0.8f, 1}},
                            {{44, 12}, {26, 5}, {0.8f, 0.6f, 0.35f, 1}},
                            {{52, 16}, {14, 12}, {0.5f, 0.8f, 0.45f, 1}},
                            {{38, 12}, {22, 4}, {0.5f, 0.95f, 1.0f, 1}}};
    const Shape& s = shapes[kind];
    GameObject& icon = box(parent, "Icon", kCentre, {0, -6}, {90, 40});
    float left = -(s.body.x + s.barrel.x) * 0.5f;
    rect(icon, "Body", kCentre, {left + s.body.x * 0.5f, 0}, s.body, s.colour);
    rect(icon, "Barrel", kCentre, {left + s.body.x + s.barrel.x * 0.5f, -2}, s.barrel, s.colour);
    rect(icon, "Grip", kCentre, {left + 8, 12}, {8, 14}, s.colour);
    return icon;
}

// A padlock: shown instead of a gun's icon while the gun is not owned.
GameObject& lockIcon(GameObject& parent) {
    const glm::vec4 metal{0.85f, 0.75f, 0.35f, 1.0f};
    GameObject& icon = box(parent, "Locked", kCentre, {0, -6}, {90, 40});
    rect(icon, "Body", kCentre, {0, 6}, {26, 18}, metal);
    rect(icon, "ShackleLeft", kCentre, {-9, -8}, {4, 12}, metal);
    rect(icon, "ShackleRight", kCentre, {9, -8}, {4, 12}, metal);
    rect(icon, "ShackleTop", kCentre, {0, -14}, {22, 4}, metal);
    return icon;
}

// A frame around the button of the gun in hand.
void inHandFrame(GameObject& button, SwitchGun& selector, int index) {
    GameObject& frame = cover(button, "InHand");
    const glm::vec2 w{kGunButtonWidth, 84};
    rect(frame, "Top", kTop, {0, 0}, {w.x, 4}, kInHand);
    rect(frame, "Bottom", kBottom, {0, 0}, {w.x, 4}, kInHand);
    rect(frame, "Left", kLeft, {0, 0}, {4, w.y}, kInHand);
    rect(frame, "Right", kRight, {0, 0}, {4, w.y}, kInHand);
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
    Ref<GameObject> Maze::*locked;
    Ref<GameObject> Maze::*owned;
};

void gunButton(GameObject& row, Maze& maze, SwitchGun& selector, int index,
               const GunButtonRecipe& gun) {
    float x = (static_cast<float>(index) - 1.5f) * (kGunButtonWidth + kGunButtonGap);
    Ref<SwitchGun> target(selector);
    auto select = gun.select;
    Ref<AudioSource> sound(row.getComponent<AudioSource>());
    Button& b = button(
        row, gun.operation,
        [target, select, sound] {
            if (SwitchGun* gun = target.get()) (gun->*select)();
            if (AudioSource* s = sound.get()) s->play();
        },
        "", kCentre, {x, 0}, {kGunButtonWidth, 84}, kGunButton);
    GameObject& o = b.gameObject();
    inHandFrame(o, selector, index);
    GameObject& icon = gunIcon(o, index);
    if (gun.owned) {
        maze.*gun.owned = Ref<GameObject>(icon);
        maze.*gun.locked = Ref<GameObject>(lockIcon(o));
    }
    maze.*gun.rounds =
        Ref<Label>(label(o, "Rounds", "0", kBottomRight, {-8, -4}, {80, 26}, 20, TextAlign::Right));
    if (gun.level) {
        label(o, "LevelCaption", "Lv", kBottomLeft, {6, -4}, {26, 26}, 16, TextAlign::Left,
              kPanelMuted);
        maze.*gun.level = Ref<Label>(
            label(o, "Level", "0", kBottomLeft, {30, -4}, {30, 26}, 18, TextAlign::Left, kGold));
    }
}

// Health, hearts, gold and diamonds at the top left, the shop button beneath them.
void statsCard(GameObject& root, Maze& maze) {
    GameObject& card = box(root, "Stats", kTopLeft, {12, 10}, {400, 92});
    panel(card, kDim);
    label(card, "HealthCaption", "HP", kTopLeft, {12, 8}, {40, 28}, 20, TextAlign::Left,
          kPanelMuted);
    rect(card, "HealthTrack", kTopLeft, {52, 12}, {334, 20}, {0.25f, 0.05f, 0.05f, 0.9f});
    GameObject& fill =
        rect(card, "HealthBar", kTopLeft, {52, 12}, {334, 20}, {0.85f, 0.15f, 0.15f, 1.0f});
    maze.healthBar = Ref<UiImage>(fill.getComponent<UiImage>());
    const struct {
        const char* name;
        glm::vec4 colour;
        Ref<Label> Maze::*field;
    } counts[] = {{"Hearts", kHeartColour, &Maze::hearttext},
                  {"Gold", kGold, &Maze::goldMHC},
                  {"Diamonds", kDiamond, &Maze::KCMHC}};
    for (int i = 0; i < 3; ++i) {
        float x = 12.0f + 130.0f * static_cast<float>(i);
        rect(card, std::string(counts[i].name) + "Icon", kTopLeft, {x, 50}, {22, 22},
             counts[i].colour);
        maze.*counts[i].field = Ref<Label>(label(card, counts[i].name, "0", kTopLeft, {x + 30, 44},
                                                 {96, 34}, 26, TextAlign::Left, counts[i].colour));
    }
    button(root, "clickShopping", call(maze, &Maze::clickShopping), "SHOP", kTopLeft, {12, 112},
           {130, 56}, kGreen);
}

// The map views and the battery next to their buttons at the top right.
void consumables(GameObject& root, Maze& maze) {
    label(root, "MapCaption", "views", kTopRight, {-148, 126}, {80, 24}, 16, TextAlign::Right,
          kPanelMuted);
    maze.map = Ref<Label>(
        label(root, "MapCount", "0", kTopRight, {-148, 98}, {80, 32}, 26, TextAlign::Right));
    label(root, "PinCaption", "battery", kTopRight, {-148, 206}, {80, 24}, 16, TextAlign::Right,
          kPanelMuted);
    maze.pin = Ref<Label>(
        label(root, "Battery", "0", kTopRight, {-148, 178}, {80, 32}, 26, TextAlign::Right));
}

struct Card {
    GameObject* shade;  // the full-screen backdrop: shown and hidden
    GameObject* body;
};

Card card(GameObject& root, const std::string& name, const std::string& title, glm::vec2 size) {
    GameObject& shade = cover(root, name);
    panel(shade, {0, 0, 0, 0.6f});
    GameObject& c = box(shade, "Card", kCentre, {0, 0}, size);
    panel(c, {0.08f, 0.1f, 0.16f, 0.97f});
    label(c, "Title", title, kTop, {0, 20}, {size.x - 40, 56}, 40, TextAlign::Center, kGold);
    shade.setActive(false);
    return {&shade, &c};
}
}  // namespace

void buildInfoPanel(GameObject& root, Maze& maze, SwitchGun& selector) {
    statsCard(root, maze);
    consumables(root, maze);
    GameObject& row =
        box(root, "GunButtons", kBottom, {0, -10}, {4 * kGunButtonWidth + 3 * kGunButtonGap, 84});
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
    Card offer = card(root, "PanelGetheart", "NO HEARTS LEFT", {640, 340});
    GameObject& body = *offer.body;
    label(body, "Offer", "A retry costs one heart.\nBuy a heart for 50 gold?", kCentre, {0, -20},
          {540, 90}, 28);
    button(body, "ShowGetHeart", call(maze, &Maze::ShowGetHeart), "BUY  50 GOLD", kBottomRight,
           {-20, -24}, {200, 70}, kGreen);
    button(body, "tatShowGetHeart", call(maze, &Maze::tatShowGetHeart), "CLOSE", kBottomLeft,
           {20, -24}, {130, 70});
    // What opens the confirmation panel is this button of the offer.
    maze.restoreOffer = Ref<GameObject>(restoreoffer::button(body, [ref = Ref<Maze>(maze)] {
        if (GameObject* p = ref ? ref->PanelYesno.get() : nullptr) p->setActive(true);
    }));
    maze.PanelGetheart = Ref<GameObject>(offer.shade);

    Card notice = card(root, "needGoldGetHeart", "NOT ENOUGH GOLD", {520, 260});
    GameObject& noticeBody = *notice.body;
    label(noticeBody, "Notice", "A heart costs 50 gold.", kCentre, {0, -10}, {480, 50}, 28);
    button(noticeBody, "tatShowGetHeart", call(maze, &Maze::tatShowGetHeart), "OK", kBottom,
           {0, -20}, {160, 64});
    maze.needGoldGetHeart = Ref<GameObject>(notice.shade);

    Card confirm = card(root, "PanelYesno", "RESTORE HEARTS?", {560, 280});
    GameObject& confirmBody = *confirm.body;
    maze.yesnoMessage = Ref<Label>(restoreoffer::question(confirmBody));
    button(confirmBody, "ShowYesGetheart", call(maze, &Maze::ShowYesGetheart), "YES", kBottomRight,
           {-30, -22}, {160, 66}, kGreen);
    button(confirmBody, "ShowNoGetheart", call(maze, &Maze::ShowNoGetheart), "NO", kBottomLeft,
           {30, -22}, {160, 66});
    maze.PanelYesno = Ref<GameObject>(confirm.shade);
}
}  // namespace mazecontent
