#pragma once
// Small builders for the scenes' interfaces: a canvas, panels, labels and buttons laid out
// in the 1280 x 720 reference canvas (y down, see UiRect).
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "platform/core/Ref.h"
#include "platform/ui/Label.h"

class Button;
class GameObject;
class Panel;
class Scene;

namespace uikit {
// Anchor points of the parent.
inline constexpr glm::vec2 kTopLeft{0, 0}, kTop{0.5f, 0}, kTopRight{1, 0}, kLeft{0, 0.5f},
    kCentre{0.5f, 0.5f}, kRight{1, 0.5f}, kBottomLeft{0, 1}, kBottom{0.5f, 1}, kBottomRight{1, 1};

GameObject& canvas(Scene& scene, const std::string& name, int sortOrder = 0);
// A child with a rect anchored at a point of the parent (pivot on the same point).
GameObject& box(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                glm::vec2 size);
// A full-cover child.
GameObject& cover(GameObject& parent, const std::string& name);
Panel& panel(GameObject& object, const glm::vec4& color);
Label& label(GameObject& parent, const std::string& name, const std::string& text, glm::vec2 anchor,
             glm::vec2 position, glm::vec2 size, float fontSize,
             TextAlign align = TextAlign::Center, const glm::vec4& color = glm::vec4(1.0f));
// A button handler that calls op on target while target exists.
template <class T>
std::function<void()> call(T& target, void (T::*op)()) {
    return [ref = Ref<T>(target), op] {
        if (T* t = ref.get()) (t->*op)();
    };
}
// A button with a backdrop and a caption; click runs fn.
Button& button(GameObject& parent, const std::string& operation, std::function<void()> fn,
               const std::string& caption, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
               const glm::vec4& color = {0.18f, 0.42f, 0.75f, 0.92f},
               std::optional<int> argument = std::nullopt);
}  // namespace uikit
