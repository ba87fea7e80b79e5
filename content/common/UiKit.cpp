#include "content/common/UiKit.h"

#include "platform/core/Scene.h"
#include "platform/ui/UiFactory.h"

namespace uikit {
GameObject& canvas(Scene& scene, const std::string& name, int sortOrder) {
    Canvas& c = UiFactory::canvas(scene, name);
    c.sortOrder = sortOrder;
    return c.gameObject();
}

GameObject& box(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                glm::vec2 size) {
    return UiFactory::object(parent, name, UiPlace::at(anchor, position, size));
}

GameObject& cover(GameObject& parent, const std::string& name) {
    return UiFactory::object(parent, name, UiPlace::fill());
}

Panel& panel(GameObject& object, const glm::vec4& color) {
    Panel& p = object.addComponent<Panel>();
    p.color = color;
    return p;
}

Label& label(GameObject& parent, const std::string& name, const std::string& text, glm::vec2 anchor,
             glm::vec2 position, glm::vec2 size, float fontSize, TextAlign align,
             const glm::vec4& color) {
    Label& l =
        UiFactory::label(parent, name, UiPlace::at(anchor, position, size), text, fontSize, align);
    l.color = color;
    return l;
}

Button& button(GameObject& parent, const std::string& operation, std::function<void()> fn,
               const std::string& caption, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
               const glm::vec4& color, std::optional<int> argument) {
    return UiFactory::button(parent, operation + "Button", UiPlace::at(anchor, position, size),
                             operation, std::move(fn), caption, argument, color);
}
}  // namespace uikit
