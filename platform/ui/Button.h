#pragma once
// A button bound to an operation: a name the automation finds it by (with an optional int
// argument, e.g. the level a level-select button opens) and the callable it runs.
//
// A press and release over it (a finger's or the mouse's) clicks it once: the pointer that
// goes down on it is captured, and the click fires when that pointer comes up inside the
// rect. While a captured pointer is over it, it is held. Every pointer down and up it
// captures is also sent to all components on its object (onPointerDown / onPointerUp), so a
// fire button's component hears them. The button draws nothing itself: give its object a
// Panel or UiImage (tinted by the button while held or not interactable). While held, the
// button and everything below it are drawn shrunk by pressedScale about its centre.
//
// Every press (a pointer going down on it, or a click from a key or the automation) calls
// the press hook, where the game plays its button sound; `sound` names which one.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/UiElement.h"

class Button : public UiControl {
public:
    Button() = default;
    Button(std::string operationName, std::function<void()> click,
           std::optional<int> operationArgument = std::nullopt)
        : operation(std::move(operationName)),
          argument(operationArgument),
          onClick(std::move(click)) {}

    std::string operation;
    std::optional<int> argument;
    std::function<void()> onClick;
    glm::vec4 heldTint{0.75f, 0.75f, 0.75f, 1.0f};  // multiplies the object's graphic
    glm::vec4 disabledTint{0.5f, 0.5f, 0.5f, 0.6f};
    float pressedScale = 0.94f;
    // Drawn as unavailable (disabledTint, a Panel's disabledColor) while still taking
    // presses: a shop item the player cannot afford answers a press with the reason.
    bool dimmed = false;
    std::string sound = "press";  // which press sound the hook plays

    using PressHook = std::function<void(const Button&)>;
    // One hook for every button of every scene; empty by default.
    static void setPressHook(PressHook hook);

    bool held() const;
    int clickCount() const { return clicks_; }
    // Runs the operation as a click does (a keyboard shortcut or the automation), after
    // the press hook.
    void click();
    // The tint the object's graphics draw with now.
    glm::vec4 tint() const;
    bool looksDisabled() const { return !interactable || dimmed; }

    void pointerDown(const PointerEvent& e) override;
    void pointerMove(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e) override;
    void pointerCancel(int pointerId) override;
    void onDisable() override;

private:
    void sendToObject(const PointerEvent& e, bool down);
    void run();
    void pressed() const;
    struct Held {
        int id;
        glm::vec2 position;
    };
    std::vector<Held> pointers_;
    int clicks_ = 0;
};
