#pragma once
// The part of the screen that is safe for what the player must see and touch: the screen
// minus a phone's unsafe insets (a camera cut-out, rounded corners, a gesture bar). Pixels
// of the drawable, like Draw2D::screenSize().
//
// The insets are the larger, side by side, of two: what the platform reports (a source:
// the window's, or a web page's from its CSS safe-area insets; none on a desktop) and a
// margin setting (the command line's --safe-margin), which stands in where the platform
// reports nothing.
#include <functional>
#include <optional>

#include "platform/render/Draw2D.h"

struct Insets {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    bool operator==(const Insets&) const = default;
};

class SafeArea {
public:
    // Insets in drawable pixels, or nothing when the platform knows none.
    using Source = std::function<std::optional<Insets>()>;
    static void setSource(Source source);
    static void setMargin(const Insets& margin);
    static const Insets& margin();

    static Insets insets();
    // The screen minus the insets (never narrower or lower than one pixel).
    static ScreenRect rect();
    static ScreenRect rectFor(glm::vec2 screen, const Insets& insets);
};
