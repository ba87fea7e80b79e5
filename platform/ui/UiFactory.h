#pragma once
// Short-hands for building interface trees in scene functions. Each creates a child object
// of parent (or a root object for the canvas) with a UiRect laid out by the given rect and
// the named component, and returns the component. Adjust the UiRect afterwards for anything
// these do not cover.
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

class GameObject;
class Scene;

// Where an element goes: anchored at one point of its parent with the pivot at the same
// point, offset by position, of size (canvas units); or stretched with margins.
struct UiPlace {
    glm::vec2 anchor{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
    bool stretch = false;
    glm::vec4 margins{0.0f};  // left, top, right, bottom when stretched

    static UiPlace at(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
        return {anchor, position, size, false, {}};
    }
    static UiPlace fill(float left = 0, float top = 0, float right = 0, float bottom = 0) {
        return {{0.5f, 0.5f}, {0, 0}, {0, 0}, true, {left, top, right, bottom}};
    }
};

class UiFactory {
public:
    static Canvas& canvas(Scene& scene, std::string name = "Canvas");
    static GameObject& object(GameObject& parent, std::string name, const UiPlace& place);
    static Panel& panel(GameObject& parent, std::string name, const UiPlace& place,
                        glm::vec4 color = {0.0f, 0.0f, 0.0f, 0.6f});
    static Label& label(GameObject& parent, std::string name, const UiPlace& place,
                        std::string text, float fontSize = 32.0f,
                        TextAlign align = TextAlign::Center);
    static UiImage& image(GameObject& parent, std::string name, const UiPlace& place,
                          glm::vec4 color = glm::vec4(1.0f), const Image* texture = nullptr);
    static Slider& slider(GameObject& parent, std::string name, const UiPlace& place);
    // A panel backdrop, the button and a centred caption (a child named "Text").
    static Button& button(GameObject& parent, std::string name, const UiPlace& place,
                          std::string operation, std::function<void()> onClick,
                          std::string caption = "", std::optional<int> argument = std::nullopt,
                          glm::vec4 color = {0.15f, 0.35f, 0.7f, 0.95f});
    static Joystick& joystick(GameObject& parent, std::string name, const UiPlace& place);
};
