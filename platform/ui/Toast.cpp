/*
 * Runs a message on a single clock, its age: show sets it to 0, update adds real time, and opacity
 * turns it into the fade that draw multiplies into what it paints. Nothing is queued, and once the
 * age passes the last fade the message stops showing while its text and kind stay readable. One
 * hook serves all toasts.
 */
#include "platform/ui/Toast.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/ui/Label.h"
#include "platform/ui/SdfAtlas.h"
#include "platform/ui/VectorIcon.h"

namespace {
Toast::ShownHook& shownHook() {
    // Being local to the function, the hook is built on first use, whatever order the program's
    // statics start in.
    static Toast::ShownHook hook;
    return hook;
}
}  // namespace

void Toast::setShownHook(ShownHook hook) {
    shownHook() = std::move(hook);
}

void Toast::show(std::string message, ToastKind kind) {
    text_ = std::move(message);
    kind_ = kind;
    age_ = 0.0f;
    // The hook runs last, so it already reads the new text and kind from the toast.
    if (shownHook()) shownHook()(*this);
}

float Toast::opacity() const {
    if (!showing()) return 0.0f;
    float in = fadeSeconds > 0.0f ? age_ / fadeSeconds : 1.0f;
    // With the default times, opacity is 0.5 at age 0.125 on the way in, and again at 1.975 on the
    // way out: (2.1 - 1.975) / 0.25.
    float out = fadeSeconds > 0.0f ? (holdSeconds + 2 * fadeSeconds - age_) / fadeSeconds : 1.0f;
    return std::clamp(std::min(in, out), 0.0f, 1.0f);
}

void Toast::update() {
    if (age_ < 1e8f) age_ += Time::unscaledDeltaTime();
}

void Toast::onDisable() {
    age_ = 1e9f;  // a hidden panel's message is gone when it shows again
}

void Toast::draw(const ScreenRect& rect, float scale) const {
    float alpha = opacity();
    if (alpha <= 0.0f) return;
    const Look& look = looks[static_cast<int>(kind_)];
    float size = fontSize * scale;
    float height = size * 2.0f;
    float iconSide = look.icon ? size * 1.2f : 0.0f;
    float gap = look.icon ? size * 0.4f : 0.0f;
    // Text gets what padding, icon and gap leave, but at least one font size. At size 26 with an
    // icon, a 300 wide rect leaves 300 - 52 - 31.2 - 10.4 = 206.4.
    float maxText = std::max(rect.width - height - iconSide - gap, size);
    glm::vec2 m = Label::measure(text_, size, 0.0f, true);
    float textWidth = std::min(m.x, maxText);
    float width = textWidth + iconSide + gap + height;  // half a height of padding each side
    ScreenRect pill{rect.x + (rect.width - width) * 0.5f, rect.y + (rect.height - height) * 0.5f,
                    width, height};
    SdfAtlas& atlas = SdfAtlas::shared();
    atlas.drawRoundedRect({pill.x, pill.y + 4 * scale, pill.width, pill.height}, height * 0.5f,
                          {0.0f, 0.0f, 0.0f, 0.35f * alpha}, 8 * scale);
    glm::vec4 fill = look.fill;
    fill.a *= alpha;
    atlas.drawRoundedRect(pill, height * 0.5f, fill);
    float x = pill.x + height * 0.5f;
    if (look.icon) {
        look.icon->draw({x, pill.y + (height - iconSide) * 0.5f, iconSide, iconSide},
                        {1.0f, 1.0f, 1.0f, alpha});
        x += iconSide + gap;
    }
    glm::vec4 ink = look.text;
    ink.a *= alpha;
    Label::drawText(text_, {x, pill.y, textWidth, height}, size, ink, TextAlign::Left,
                    VerticalAlign::Middle, false, true);
}
