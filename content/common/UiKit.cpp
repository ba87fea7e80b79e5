/*
 * Assembles the game's interface from a few layers of helpers. Placement helpers create objects,
 * surface helpers put a styled Panel on them, and text, icon and button helpers combine the two
 * into controls; cards, counters and the loading panel are built from those. The helpers return
 * references or pointers to what they made, so callers can adjust a field or fill in the content
 * afterwards. Cards and the loading panel start hidden, and the caller activates their shade to
 * show them.
 */
#include "content/common/UiKit.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/ui/Icon.h"
#include "platform/ui/LoadingScreen.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Shapes.h"
#include "platform/ui/UiFactory.h"

namespace uikit {
namespace {
constexpr int kLoadingPriority = 100;  // the loading panel stays over every card

// Alpha is set to 1 rather than scaled, so a translucent colour still gets a solid darker shade.
glm::vec4 darker(const glm::vec4& c, float f) {
    return {c.r * f, c.g * f, c.b * f, 1.0f};
}
}  // namespace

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

// Starts from a full stretch, then brings both vertical anchors to the middle. The width still
// follows the parent, since the horizontal anchors span it and sizeDelta.x adds 0, while the
// height is fixed by sizeDelta.y.
GameObject& middle(GameObject& parent, const std::string& name, float height) {
    GameObject& o = UiFactory::object(parent, name, UiPlace::fill());
    UiRect* r = o.getComponent<UiRect>();
    r->anchorMin = {0.0f, 0.5f};
    r->anchorMax = {1.0f, 0.5f};
    r->sizeDelta = {0.0f, height};
    r->anchoredPosition = {0.0f, 0.0f};
    return o;
}

// The margin applies on all four sides; 0 keeps just the safe area's own limits.
GameObject& safeRoot(GameObject& parent, const std::string& name, float margin) {
    GameObject& o = UiFactory::object(parent, name, UiPlace::fill(margin, margin, margin, margin));
    o.getComponent<UiRect>()->safeArea = true;
    return o;
}

// Each call adds a new Panel, and the surface helpers below all come through here, so give an
// object one surface and adjust the returned Panel instead of calling another.
Panel& panel(GameObject& object, const glm::vec4& color) {
    Panel& p = object.addComponent<Panel>();
    p.color = color;
    return p;
}

Panel& cardSurface(GameObject& object) {
    Panel& p = panel(object, style::kCard);
    p.cornerRadius = style::kRadiusCard;
    p.borderWidth = style::kBorder;
    p.borderColor = style::kOutline;
    p.shadowColor = style::kShadow;
    p.shadowOffset = {0.0f, 14.0f};
    p.shadowBlur = 26.0f;
    return p;
}

Panel& tileSurface(GameObject& object, const glm::vec4& color) {
    Panel& p = panel(object, color);
    p.cornerRadius = style::kRadiusChip;
    p.borderWidth = 1.5f;
    p.borderColor = {1.0f, 1.0f, 1.0f, 0.08f};
    return p;
}

Panel& hudSurface(GameObject& object, float radius) {
    Panel& p = panel(object, style::kHud);
    p.cornerRadius = radius;
    p.borderWidth = 1.5f;
    p.borderColor = style::kHudOutline;
    return p;
}

Panel& wellSurface(GameObject& object, float radius) {
    Panel& p = panel(object, style::kWell);
    p.cornerRadius = radius;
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

// Unlike label(), this lets the text shrink to fit its box, so the given font size is an upper
// bound and size really limits the text.
Label& strong(GameObject& parent, const std::string& name, const std::string& text,
              glm::vec2 anchor, glm::vec2 position, glm::vec2 size, float fontSize, TextAlign align,
              const glm::vec4& color) {
    Label& l = label(parent, name, text, anchor, position, size, fontSize, align, color);
    l.bold = true;
    l.shrinkToFit = true;
    l.shadowColor = style::kTextShadow;
    l.shadowOffset = {0.0f, 2.0f};
    return l;
}

// Icon receives the art's address, so pass art that lives on, such as the shared icons, and not a
// temporary.
Icon& icon(GameObject& parent, const std::string& name, const VectorIcon& art, glm::vec2 anchor,
           glm::vec2 position, glm::vec2 size) {
    return box(parent, name, anchor, position, size).addComponent<Icon>(&art);
}

// A raised panel's lip is its shadow, so face and lip must change together: use this instead of
// setting color alone. Green kPrimary (0.16, 0.72, 0.4) gets a lip of about (0.09, 0.40, 0.22).
void recolour(Panel& raised, const glm::vec4& color) {
    raised.color = color;
    raised.shadowColor = darker(color, 0.55f);
}

// With almost no blur, the shadow reads as a hard edge kLip units below the face, which makes the
// button look thick.
Panel& raise(GameObject& buttonObject, const glm::vec4& color, float radius) {
    Panel& p = panel(buttonObject, color);
    p.cornerRadius = radius;
    recolour(p, color);
    p.shadowOffset = {0.0f, style::kLip};
    p.shadowBlur = 1.0f;
    p.gloss = 0.1f;
    p.borderWidth = 1.5f;
    p.borderColor = {1.0f, 1.0f, 1.0f, 0.18f};
    p.disabledColor = style::kDisabled;
    return p;
}

namespace {
// The object is named after the operation, so "fire" would give "fireButton"; renaming an
// operation renames the object. The radius is capped at half the height: a button 70 high keeps
// 20, one 30 high gets 15 and becomes a pill.
Button& makeButton(GameObject& parent, const std::string& operation, std::function<void()> fn,
                   glm::vec2 anchor, glm::vec2 position, glm::vec2 size, const glm::vec4& color,
                   std::optional<int> argument) {
    GameObject& o = box(parent, operation + "Button", anchor, position, size);
    raise(o, color, std::min(style::kRadiusButton, size.y * 0.5f));
    Button& b = o.addComponent<Button>(operation, std::move(fn), argument);
    b.heldTint = {0.82f, 0.82f, 0.82f, 1.0f};
    b.disabledTint = {0.55f, 0.55f, 0.6f, 1.0f};
    return b;
}

// A button 50 high gets 23; from about 70 up the size stays at kButton, 32.
float captionSize(glm::vec2 size) {
    return std::min(style::kButton, size.y * 0.46f);
}
}  // namespace

Button& button(GameObject& parent, const std::string& operation, std::function<void()> fn,
               const std::string& caption, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
               const glm::vec4& color, std::optional<int> argument) {
    Button& b =
        makeButton(parent, operation, std::move(fn), anchor, position, size, color, argument);
    if (!caption.empty()) {
        // A tenth of the width on each side, at most 18: a button 260 wide leaves 224 for the
        // text, one 100 wide leaves 80.
        float pad = std::min(18.0f, size.x * 0.1f);
        strong(b.gameObject(), "Text", caption, kCentre, {0, 0}, {size.x - 2 * pad, size.y - 12},
               captionSize(size));
    }
    return b;
}

Button& iconButton(GameObject& parent, const std::string& operation, std::function<void()> fn,
                   const VectorIcon& art, const std::string& caption, glm::vec2 anchor,
                   glm::vec2 position, glm::vec2 size, const glm::vec4& color,
                   std::optional<int> argument) {
    Button& b =
        makeButton(parent, operation, std::move(fn), anchor, position, size, color, argument);
    GameObject& o = b.gameObject();
    if (caption.empty()) {
        // Measured from the shorter side, so the icon fits in wide and tall buttons alike.
        float side = std::min(size.x, size.y) * 0.62f;
        icon(o, "Icon", art, kCentre, {0, 0}, {side, side});
        return b;
    }
    // Icon, gap of 8 and text are laid out from the left. On a 260 by 70 button the icon is 39.2
    // wide after a pad of 16, the text starts at 63.2 and has 180.8 left before the right pad.
    float side = std::min(size.y * 0.56f, 46.0f);
    float pad = std::min(16.0f, size.x * 0.08f);
    icon(o, "Icon", art, kLeft, {pad, 0}, {side, side});
    float left = pad + side + 8.0f;
    strong(o, "Text", caption, kLeft, {left, 0}, {size.x - left - pad, size.y - 12},
           captionSize(size));
    return b;
}

// diameter must match the object's width and height, as the circle comes only from a corner radius
// of half of it.
Panel& roundSurface(GameObject& object, const glm::vec4& fill, const glm::vec4& rim,
                    float diameter) {
    Panel& face = panel(object, fill);
    face.cornerRadius = diameter * 0.5f;
    face.borderWidth = 4.0f;
    face.borderColor = rim;
    face.shadowColor = {0.0f, 0.0f, 0.0f, 0.45f};
    face.shadowOffset = {0.0f, 6.0f};
    face.shadowBlur = 2.0f;
    return face;
}

GameObject& fireKey(GameObject& parent, glm::vec2 anchor, glm::vec2 position, float diameter) {
    GameObject& o = box(parent, "FireButton", anchor, position, {diameter, diameter});
    // The reddish shadow replaces the neutral one that roundSurface has just set.
    roundSurface(o, {0.9f, 0.26f, 0.24f, 0.78f}, {1.0f, 0.75f, 0.7f, 0.6f}, diameter)
        .shadowColor = {0.35f, 0.05f, 0.05f, 0.7f};
    o.addComponent<Button>("fire", [] {}).sound = "";  // the gun makes the sound
    strong(o, "Caption", "FIRE", kCentre, {0, 0}, {diameter * 0.82f, 60}, 36);
    return o;
}

// Returns the number's label, not the chip, so the caller can update it; it reads "0" until then.
// Names derive from name: "Diamonds" gives "DiamondsChip", "DiamondsIcon" and the label
// "Diamonds".
Label& counter(GameObject& parent, const std::string& name, const VectorIcon& art,
               const glm::vec4& valueColor, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    GameObject& chip = box(parent, name + "Chip", anchor, position, size);
    hudSurface(chip, size.y * 0.5f);
    // Leaves 5 units around the icon. A chip of 134 by 48 has an icon of 38, text starting at 50
    // and 64.8 units for the number, the 0.4 of the height kept free for the rounded end.
    float side = size.y - 10.0f;
    icon(chip, name + "Icon", art, kLeft, {5, 0}, {side, side});
    float left = side + 12.0f;
    return strong(chip, name, "0", kLeft, {left, 0}, {size.x - left - size.y * 0.4f, size.y - 8},
                  size.y * 0.56f, TextAlign::Left, valueColor);
}

Card card(GameObject& root, const std::string& name, const std::string& title, glm::vec2 size,
          const glm::vec4& titleColor) {
    // The shade covers the whole canvas, outside the safe area, so the scrim reaches the screen's
    // edges while the card itself is centred within the safe area.
    GameObject& shade = cover(root, name);
    panel(shade, style::kScrim);
    shade.addComponent<Modal>();
    GameObject& body = box(safeRoot(shade, "Safe", 0.0f), "Card", kCentre, {0, 0}, size);
    cardSurface(body);
    strong(body, "Title", title, kTop, {0, 24}, {size.x - 56, 60}, style::kTitle, TextAlign::Center,
           titleColor);
    shade.setActive(false);
    // Content goes into the body; showing and hiding goes through the shade, which takes the scrim
    // and the modal along with the card.
    return {&shade, &body};
}

void backdrop(GameObject& root) {
    GameObject& back = cover(root, "Backdrop");
    panel(back, style::kBackground);
    // Stretched across the width and 600 wider, so it runs 300 past each side, with a fixed height
    // of 1100. It ignores raycasts, being decoration only.
    GameObject& glow = UiFactory::object(back, "Glow", UiPlace::fill());
    UiRect* r = glow.getComponent<UiRect>();
    r->anchorMin = {0.0f, 0.0f};
    r->anchorMax = {1.0f, 0.0f};
    r->pivot = {0.5f, 0.5f};
    r->anchoredPosition = {0.0f, 60.0f};
    r->sizeDelta = {600.0f, 1100.0f};
    UiImage& image = glow.addComponent<UiImage>();
    image.image = &Shapes::glow();
    image.color = style::kBackgroundGlow;
    image.raycastTarget = false;
}

Loading loadingPanel(GameObject& root) {
    GameObject& shade = cover(root, "Loading");
    backdrop(shade);
    // The shade has no Panel of its own, so this finds the backdrop's; backdrop() must therefore
    // run first, or there is no Panel to find.
    shade.getComponentInChildren<Panel>(true)->raycastTarget = true;  // swallows every press
    shade.addComponent<Modal>().priority = kLoadingPriority;
    GameObject& safe = safeRoot(shade, "Safe", 0.0f);
    strong(safe, "Title", "MAZE", kCentre, {0, -110}, {800, 130}, style::kDisplay,
           TextAlign::Center, style::kGold);
    label(safe, "Caption", "Loading...", kCentre, {0, 10}, {600, 50}, style::kHeading,
          TextAlign::Center, style::kTextMuted);
    GameObject& bar = box(safe, "Progress", kCentre, {0, 80}, {560, 24});
    Slider& slider = bar.addComponent<Slider>();
    slider.cornerRadius = 12.0f;
    slider.trackColor = style::kWell;
    slider.fillColor = style::kPrimary;
    slider.handleColor = style::kText;
    // No handle is drawn at zero width, which leaves a plain progress bar; the radius of 12 is
    // half the bar's height and rounds its ends.
    slider.handleWidth = 0.0f;
    // LoadingScreen gets the slider to drive, and the caller receives the same one along with the
    // shade.
    shade.addComponent<LoadingScreen>().progress = Ref<Slider>(slider);
    shade.setActive(false);
    return {&shade, &slider};
}
}  // namespace uikit
