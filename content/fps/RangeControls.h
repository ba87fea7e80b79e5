#pragma once
// The range's on-screen controls in the 1280 x 720 canvas, laid out for two thumbs: the
// joystick at the bottom left with SPRINT above it; FIRE at the bottom right with AIM
// (held), MELEE and RELOAD around it; NEXT beside the weapon icons at the top left and the
// rounds counter under them; MENU at the top right. The look area under them covers the right half
// of the screen. AIM, MELEE, RELOAD, SPRINT and NEXT show only for touch play.
class Joystick;
class JoyButton;
class Label;
class Scene;

namespace fpscontent {
struct RangeControls {
    Joystick* joystick;
    JoyButton* fire;
    Label* rounds;  // the counter chip's value
};
RangeControls buildRangeControls(Scene& scene);
}  // namespace fpscontent
