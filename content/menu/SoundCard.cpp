/*
 * Builds the gear button and the sound card and ties both to a SoundSettingsPanel. The music and
 * effects rows come from one table of member pointers: each entry names the methods its buttons
 * and slider call, and the fields that receive its slider and value label. The mute button also
 * takes orders from the panel, through the showMuted callback stored there, which repaints the
 * button when called.
 */
#include "content/menu/SoundCard.h"

#include <string>

#include "content/common/Icons.h"
#include "content/common/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SliderDrag.h"
#include "progress/SoundSettingsPanel.h"

namespace menucontent {
namespace {
using namespace uikit;

constexpr glm::vec2 kCardSize{700, 400};
constexpr float kPad = 32.0f;
constexpr glm::vec2 kStep{64, 64};
constexpr float kTrackWidth = 220.0f;

// Holds what differs between the rows. The method pointers are bound to the controls; the last two
// members name the panel fields that volumeRow fills.
struct Row {
    const char* name;
    const char* caption;
    float y;
    void (SoundSettingsPanel::*down)();
    void (SoundSettingsPanel::*up)();
    void (SoundSettingsPanel::*set)(float);
    Ref<Slider> SoundSettingsPanel::*slider;
    Ref<Label> SoundSettingsPanel::*value;
};

// The slider's finger area is the row's height; the bar drawn in it is thinner.
Slider& track(GameObject& row, float x, SoundSettingsPanel& panel,
              void (SoundSettingsPanel::*set)(float)) {
    GameObject& area = box(row, "Track", kLeft, {x, 0}, {kTrackWidth, kStep.y});
    // `set` is copied into the lambda because the Row it came from is a local of soundCard, gone
    // by the time a finger drags.
    area.addComponent<SliderDrag>().onChange = [ref = Ref<SoundSettingsPanel>(panel),
                                                set](float v) {
        if (SoundSettingsPanel* p = ref.get()) (p->*set)(v);
    };
    GameObject& bar = box(area, "Bar", kCentre, {0, 0}, {kTrackWidth, 22});
    Slider& s = bar.addComponent<Slider>();
    s.raycastTarget = false;  // the area above takes the finger
    s.cornerRadius = 11.0f;
    s.trackColor = style::kWell;
    s.fillColor = style::kSecondary;
    s.handleColor = style::kText;
    s.handleWidth = 34.0f;
    return s;
}

void volumeRow(GameObject& body, SoundSettingsPanel& panel, const Row& r) {
    GameObject& row = box(body, r.name, kTop, {0, r.y}, {kCardSize.x, kStep.y});
    label(row, "Name", r.caption, kLeft, {kPad, 0}, {140, 50}, style::kBody, TextAlign::Left,
          style::kTextMuted);
    // x walks along the row from one left edge to the next: minus at 180, track at 258, plus at
    // 492, value at 566. The value gets 700 - 566 - 32 + 8 = 110 units, so a wider track narrows
    // it.
    float x = kPad + 148.0f;
    iconButton(row, std::string(r.name) + "Down", call(panel, r.down), icons::minus(), "", kLeft,
               {x, 0}, kStep, style::kNeutral);
    x += kStep.x + 14.0f;
    // The dot binds tighter than .*, so this reads panel.*(r.slider) and assigns the field the row
    // chose.
    panel.*r.slider = Ref<Slider>(track(row, x, panel, r.set));
    x += kTrackWidth + 14.0f;
    iconButton(row, std::string(r.name) + "Up", call(panel, r.up), icons::plus(), "", kLeft, {x, 0},
               kStep, style::kNeutral);
    x += kStep.x + 10.0f;
    panel.*r.value =
        Ref<Label>(strong(row, "Value", "", kLeft, {x, 0}, {kCardSize.x - x - kPad + 8.0f, 50},
                          style::kBody, TextAlign::Right));
}
// The mute button reads its state at a glance: a speaker sending out waves on a quiet
// button while the sound plays; struck through on the warning colour while all is off.
void muteButton(GameObject& body, SoundSettingsPanel& panel) {
    Button& mute =
        iconButton(body, "toggleMute", call(panel, &SoundSettingsPanel::toggleMute), icons::sound(),
                   "MUTE", kBottomLeft, {kPad, -28}, {240, 76}, style::kNeutral);
    GameObject& o = mute.gameObject();
    // The button must have children named "Text" and "Icon", the latter for the lookup below; a
    // rename in iconButton has to be followed here.
    panel.muteCaption = Ref<Label>(o.transform().find("Text")->gameObject().getComponent<Label>());
    panel.showMuted =
        [face = Ref<Panel>(o.getComponent<Panel>()),
         art =
             Ref<Icon>(o.transform().find("Icon")->gameObject().getComponent<Icon>())](bool muted) {
            if (Panel* p = face.get()) recolour(*p, muted ? style::kDanger : style::kNeutral);
            if (Icon* i = art.get()) i->icon = muted ? &icons::muted() : &icons::sound();
        };
}
}  // namespace

void settingsButton(GameObject& safe, SoundSettingsPanel& panel) {
    // 170 is the width of the QUIT button in the same corner, so the gear stands one style::kGap
    // to its right and must follow a change of that width.
    iconButton(safe, "openSettings", call(panel, &SoundSettingsPanel::openSettings), icons::gear(),
               "", kTopLeft, {170 + style::kGap, 0}, {58, 58}, style::kNeutral);
}

void soundCard(GameObject& root, SoundSettingsPanel& panel) {
    Card c = card(root, "SoundSettings", "SOUND", kCardSize);
    // Rows are 64 high and 88 apart, which leaves 24 between them.
    const Row rows[] = {
        {"music", "MUSIC", 118, &SoundSettingsPanel::musicDown, &SoundSettingsPanel::musicUp,
         &SoundSettingsPanel::setMusic, &SoundSettingsPanel::music,
         &SoundSettingsPanel::musicValue},
        {"effects", "EFFECTS", 206, &SoundSettingsPanel::effectsDown,
         &SoundSettingsPanel::effectsUp, &SoundSettingsPanel::setEffects,
         &SoundSettingsPanel::effects, &SoundSettingsPanel::effectsValue},
    };
    for (const Row& r : rows) volumeRow(*c.body, panel, r);
    muteButton(*c.body, panel);
    iconButton(*c.body, "closeSettings", call(panel, &SoundSettingsPanel::closeSettings),
               icons::check(), "DONE", kBottomRight, {-kPad, -28}, {220, 76}, style::kPrimary)
        .sound = "back";
    panel.card = Ref<GameObject>(*c.shade);
}
}  // namespace menucontent
