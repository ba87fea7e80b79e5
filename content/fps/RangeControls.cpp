#include "content/fps/RangeControls.h"

#include <string>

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
#include "platform/ui/Shapes.h"
#include "platform/ui/UiFactory.h"
#include "player/JoyButton.h"
#include "vocab/Scenes.h"

namespace fpscontent {
namespace {
using namespace uikit;

const glm::vec4 kActionColour{0.12f, 0.14f, 0.18f, 0.55f};
const glm::vec4 kFireColour{0.85f, 0.25f, 0.2f, 0.6f};

// Where a round key sits: its centre's offset (canvas units) from an anchor point of the
// screen, so the right thumb's keys stay round FIRE and the left thumb's above the joystick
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
    panel(o, kActionColour).image = &Shapes::disc();
    o.addComponent<Button>(operation, [] {});
    label(o, "Caption", caption, kCentre, {0, 0}, {at.diameter, fontSize * 1.5f}, fontSize);
    return o.addComponent<TouchKey>();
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

    GameObject& pad = box(root, "Joystick", kBottomLeft, {60, -50}, {240, 240});
    Joystick& joystick = pad.addComponent<Joystick>();
    joystick.handleRange = 90.0f;
    GameObject& fireObject = box(root, "FireButton", kBottomRight, {-70, -70}, {180, 180});
    panel(fireObject, kFireColour).image = &Shapes::disc();
    fireObject.addComponent<Button>("fire", [] {});
    JoyButton& fire = fireObject.addComponent<JoyButton>();
    label(fireObject, "Caption", "FIRE", kCentre, {0, 0}, {180, 60}, 34);

    GameObject& keys = cover(root, "TouchButtons");
    touch.touchOnly = Ref<GameObject>(&keys);
    touch.aim = Ref<TouchKey>(&roundKey(keys, "aim", "AIM", {kBottomRight, {-380, -105}, 124}, 28));
    touch.melee =
        Ref<TouchKey>(&roundKey(keys, "melee", "MELEE", {kBottomRight, {-330, -280}, 108}, 22));
    touch.reload =
        Ref<TouchKey>(&roundKey(keys, "reload", "RELOAD", {kBottomRight, {-165, -352}, 108}, 20));
    touch.sprint =
        Ref<TouchKey>(&roundKey(keys, "sprint", "SPRINT", {kBottomLeft, {180, -380}, 112}, 22));
    // Just past the weapon icons, which stand in percent of the screen's width (to 31 %).
    touch.nextWeapon =
        Ref<TouchKey>(&roundKey(keys, "nextWeapon", "NEXT", {{0.31f, 0.0f}, {62, 62}, 96}, 24));

    button(root, "clickHome", [] { Application::loadScene(scene::kMenuScreen); }, "MENU", kTopRight,
           {-20, 20}, {140, 64});
    return {&joystick, &fire};
}
}  // namespace fpscontent
