#pragma once
// A short message that shows itself and goes away by itself: a pill with an icon and a line
// of text, centred in its rect, that fades in, holds for holdSeconds and fades out (in real
// time, so it also runs while the game is paused). A new message replaces the one showing.
// Each kind has its own look; the shown hook tells the game (its sounds) what was said.
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "platform/ui/UiElement.h"

struct VectorIcon;

enum class ToastKind { Info, Success, Refusal };

class Toast : public UiElement {
public:
    Toast() { raycastTarget = false; }

    struct Look {
        glm::vec4 fill{0.1f, 0.1f, 0.15f, 0.95f};
        glm::vec4 text{1.0f};
        const VectorIcon* icon = nullptr;
    };
    Look looks[3];  // by ToastKind
    float fontSize = 26.0f;
    float holdSeconds = 1.6f;
    float fadeSeconds = 0.25f;

    void show(std::string message, ToastKind kind = ToastKind::Info);
    bool showing() const { return age_ < holdSeconds + 2 * fadeSeconds && !text_.empty(); }
    const std::string& text() const { return text_; }
    ToastKind kind() const { return kind_; }
    float opacity() const;

    using ShownHook = std::function<void(const Toast&)>;
    static void setShownHook(ShownHook hook);

    void update() override;
    void onDisable() override;
    void draw(const ScreenRect& rect, float scale) const override;

private:
    std::string text_;
    ToastKind kind_ = ToastKind::Info;
    float age_ = 1e9f;
};
