#include "content/menu/MenuLook.h"

#include "content/common/UiKit.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Slider.h"

namespace menucontent {
using namespace uikit;

void camera(Scene& scene, const std::string& name) {
    GameObject& object = scene.createObject(name);
    object.addComponent<Camera>().backgroundColor = kBackground;
    object.addComponent<AudioListener>();
}

Card card(GameObject& root, const std::string& name, const std::string& title, glm::vec2 size) {
    GameObject& shade = cover(root, name);
    panel(shade, {0, 0, 0, 0.65f});
    GameObject& c = box(shade, "Card", kCentre, {0, 0}, size);
    panel(c, kCard);
    label(c, "Title", title, kTop, {0, 20}, {size.x - 40, 56}, 40, TextAlign::Center, kGold);
    shade.setActive(false);
    return {&shade, &c};
}

Loading loadingPanel(GameObject& root) {
    GameObject& shade = cover(root, "Loading");
    panel(shade, {0.02f, 0.02f, 0.04f, 1.0f});
    label(shade, "Caption", "Loading...", kCentre, {0, -40}, {400, 60}, 40);
    Slider& slider = box(shade, "Progress", kCentre, {0, 30}, {600, 28}).addComponent<Slider>();
    shade.setActive(false);
    return {&shade, &slider};
}
}  // namespace menucontent
