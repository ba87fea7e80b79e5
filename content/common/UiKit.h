#pragma once
// Builders for the scenes' interfaces in the game's visual language (Style.h): canvases,
// safe-area roots, cards, chips, icons, labels and buttons laid out in the 1280 x 720
// reference canvas (y down, see UiRect).
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "content/common/Style.h"
#include "platform/core/Ref.h"
#include "platform/ui/Label.h"

class Button;
class GameObject;
class Icon;
class Panel;
class Scene;
class Slider;
struct VectorIcon;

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
// A band across the parent's whole width, height units tall, centred top to bottom: a
// screen laid out for 720 units stays centred on a taller one (a tablet).
GameObject& middle(GameObject& parent, const std::string& name, float height);
// A full-cover child inside the screen's safe area, inset by margin: the root of what the
// player reads and touches.
GameObject& safeRoot(GameObject& parent, const std::string& name, float margin = style::kMargin);

// A plain backdrop of one colour.
Panel& panel(GameObject& object, const glm::vec4& color);
// The styled surfaces: a card (opaque, outlined, with a shadow), a tile on a card, a chip
// over the maze (see-through), a sunken well.
Panel& cardSurface(GameObject& object);
Panel& tileSurface(GameObject& object, const glm::vec4& color = style::kTile);
Panel& hudSurface(GameObject& object, float radius = style::kRadiusChip);
Panel& wellSurface(GameObject& object, float radius = style::kRadiusChip);
// A disc over the maze or the range: a fill, a rim and a soft shadow.
Panel& roundSurface(GameObject& object, const glm::vec4& fill, const glm::vec4& rim,
                    float diameter);

Label& label(GameObject& parent, const std::string& name, const std::string& text, glm::vec2 anchor,
             glm::vec2 position, glm::vec2 size, float fontSize,
             TextAlign align = TextAlign::Center, const glm::vec4& color = style::kText);
// A button handler that calls op on target while target exists.
template <class T>
std::function<void()> call(T& target, void (T::*op)()) {
    return [ref = Ref<T>(target), op] {
        if (T* t = ref.get()) (t->*op)();
    };
}
// A bold label with a soft shadow: titles, counters, captions of buttons.
Label& strong(GameObject& parent, const std::string& name, const std::string& text,
              glm::vec2 anchor, glm::vec2 position, glm::vec2 size, float fontSize,
              TextAlign align = TextAlign::Center, const glm::vec4& color = style::kText);
Icon& icon(GameObject& parent, const std::string& name, const VectorIcon& art, glm::vec2 anchor,
           glm::vec2 position, glm::vec2 size);

// A raised, rounded button of a role colour (Style.h) with a bold caption that always fits;
// click runs fn. With an icon, the icon sits left of the caption (or alone, centred).
Button& button(GameObject& parent, const std::string& operation, std::function<void()> fn,
               const std::string& caption, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
               const glm::vec4& color = style::kSecondary,
               std::optional<int> argument = std::nullopt);
Button& iconButton(GameObject& parent, const std::string& operation, std::function<void()> fn,
                   const VectorIcon& art, const std::string& caption, glm::vec2 anchor,
                   glm::vec2 position, glm::vec2 size, const glm::vec4& color = style::kSecondary,
                   std::optional<int> argument = std::nullopt);
// Gives a button object the raised look in a role colour.
Panel& raise(GameObject& buttonObject, const glm::vec4& color, float radius = style::kRadiusButton);
// Turns a raised button to another role colour (its face and the darker lip under it).
void recolour(Panel& raised, const glm::vec4& color);

// The round FIRE key under the right thumb; the caller adds what reads it (a JoyButton).
GameObject& fireKey(GameObject& parent, glm::vec2 anchor, glm::vec2 position, float diameter);

// A chip with an icon and a bold value (hearts, gold, diamonds); returns the value label.
Label& counter(GameObject& parent, const std::string& name, const VectorIcon& art,
               const glm::vec4& valueColor, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);

// A hidden card: a full-screen dim backdrop (a Modal, so one card shows at a time) with a
// centred opaque card and its title. shade is what is shown and hidden; body is the card.
struct Card {
    GameObject* shade;
    GameObject* body;
};
Card card(GameObject& root, const std::string& name, const std::string& title, glm::vec2 size,
          const glm::vec4& titleColor = style::kGold);

// The hidden loading panel: an opaque screen with the game's name, a caption and the
// progress slider, held over the next scene until it has run its first frame.
struct Loading {
    GameObject* panel;
    Slider* slider;
};
Loading loadingPanel(GameObject& root);

// The dark background of the menu screens: a vertical glow over the background colour.
void backdrop(GameObject& root);
}  // namespace uikit
