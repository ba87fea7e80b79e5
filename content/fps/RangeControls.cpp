#include "content/fps/RangeControls.h"

#include <string>

#include "content/common/Icons.h"
#include "content/common/UiKit.h"
#include "fps/FpsTouchControls.h"
#include "fps/TouchKey.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/DragArea.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiRect.h"
#include "player/JoyButton.h"
#include "vocab/Scenes.h"

namespace fpscontent {
namespace {
using namespace uikit;

// Where a round key sits: its centre's offset (canvas units) from an anchor point of its
// parent, so the right thumb's keys stay round FIRE and the left thumb's above the joystick
// on a phone's wide screen as on a desktop's.
struct KeyPlace {
    glm::vec2 anchor;
    glm::vec2 centre;
    float diameter;
};

// A round touch button; its operation is for the automation, the game reads the TouchKey
// on it.
TouchKey& roundKey(GameObject& parent, const std::string& operation, const std::string& caption,
                   const KeyPlace& at, float fontSize) {
    const glm::vec2 size(at.diameter);
    GameObject& o = box(parent, operation + "Button", at.anchor,
                        at.centre + (at.anchor - glm::vec2(0.5f)) * size, size);
    roundSurface(o, style::kHud, {1.0f, 1.0f, 1.0f, 0.35f}, at.diameter);
    o.addComponent<Button>(operation, [] {});
    strong(o, "Caption", caption, kCentre, {0, 0}, {at.diameter - 16, fontSize * 1.5f}, fontSize);
    return o.addComponent<TouchKey>();
}

// The rounds of the gun in hand in a counter chip just under the weapon icons, which stand in
// percent of the screen's safe area (to 15 % of its height, from 2 % of its width).
Label& roundsCounter(GameObject& root) {
    GameObject& strip = safeRoot(root, "UnderWeaponIcons", 0.0f);
    Label& value =
        counter(strip, "Rounds", icons::bullets(), style::kText, kTopLeft, {0, 0}, {190, 50});
    UiRect* r = value.gameObject().transform().parent()->gameObject().getComponent<UiRect>();
    r->anchorMin = r->anchorMax = {0.02f, 0.165f};
    r->pivot = {0.0f, 0.0f};
    return value;
}

// The right half of the screen, under every control drawn after it.
DragArea& lookArea(GameObject& root) {
    GameObject& o = UiFactory::object(root, "LookArea", UiPlace::fill());
    UiRect* rect = o.getComponent<UiRect>();
    rect->anchorMin = {0.5f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    return o.addComponent<DragArea>();
}
}  // namespace

RangeControls buildRangeControls(Scene& scene) {
    GameObject& root = canvas(scene, "RangeCanvas");
    auto& touch = root.addComponent<FpsTouchControls>();
    touch.lookArea = Ref<DragArea>(&lookArea(root));
    GameObject& safe = safeRoot(root, "Safe");

    GameObject& pad = box(safe, "Joystick", kBottomLeft, {24, -4}, {240, 240});
    Joystick& joystick = pad.addComponent<Joystick>();
    joystick.handleRange = 90.0f;
    joystick.padColor = {0.05f, 0.08f, 0.2f, 0.45f};
    joystick.handleColor = {0.95f, 0.97f, 1.0f, 0.8f};
    JoyButton& fire = fireKey(safe, kBottomRight, {-12, -12}, 184).addComponent<JoyButton>();

    GameObject& keys = cover(safe, "TouchButtons");
    touch.touchOnly = Ref<GameObject>(&keys);
    touch.aim = Ref<TouchKey>(&roundKey(keys, "aim", "AIM", {kBottomRight, {-356, -81}, 124}, 28));
    touch.melee =
        Ref<TouchKey>(&roundKey(keys, "melee", "MELEE", {kBottomRight, {-306, -256}, 108}, 22));
    touch.reload =
        Ref<TouchKey>(&roundKey(keys, "reload", "RELOAD", {kBottomRight, {-141, -328}, 108}, 20));
    touch.sprint =
        Ref<TouchKey>(&roundKey(keys, "sprint", "SPRINT", {kBottomLeft, {156, -356}, 112}, 22));
    // Just past the weapon icons, which stand in percent of the screen's width (to 31 %).
    touch.nextWeapon =
        Ref<TouchKey>(&roundKey(keys, "nextWeapon", "NEXT", {{0.31f, 0.0f}, {38, 38}, 96}, 24));

    iconButton(
        safe, "clickHome", [] { Application::loadScene(scene::kMenuScreen); }, icons::home(),
        "MENU", kTopRight, {0, 0}, {170, 58}, style::kNeutral)
        .sound = "back";
    return {&joystick, &fire, &roundsCounter(root)};
}
}  // namespace fpscontent
