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

// A round touch button centred at a point of the canvas (from its top-left corner); its
// operation is for the automation, the game reads the TouchKey on it.
TouchKey& roundKey(GameObject& parent, const std::string& operation, const std::string& caption,
                   glm::vec2 centre, float diameter, const glm::vec4& colour, float fontSize) {
    GameObject& o = box(parent, operation + "Button", kTopLeft, centre - glm::vec2(diameter * 0.5f),
                        {diameter, diameter});
    panel(o, colour).image = &Shapes::disc();
    o.addComponent<Button>(operation, [] {});
    label(o, "Caption", caption, kCentre, {0, 0}, {diameter, fontSize * 1.5f}, fontSize);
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
    touch.aim = Ref<TouchKey>(&roundKey(keys, "aim", "AIM", {900, 615}, 124, kActionColour, 28));
    touch.melee =
        Ref<TouchKey>(&roundKey(keys, "melee", "MELEE", {950, 440}, 108, kActionColour, 22));
    touch.reload =
        Ref<TouchKey>(&roundKey(keys, "reload", "RELOAD", {1115, 368}, 108, kActionColour, 20));
    touch.sprint =
        Ref<TouchKey>(&roundKey(keys, "sprint", "SPRINT", {180, 340}, 112, kActionColour, 22));
    touch.nextWeapon =
        Ref<TouchKey>(&roundKey(keys, "nextWeapon", "NEXT", {465, 62}, 96, kActionColour, 24));

    button(root, "clickHome", [] { Application::loadScene(scene::kMenuScreen); }, "MENU", kTopRight,
           {-20, 20}, {140, 64});
    return {&joystick, &fire};
}
}  // namespace fpscontent
