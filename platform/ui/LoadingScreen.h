#pragma once
// Marks a scene's loading panel. While it is shown as its scene goes, the interface keeps its
// picture over the next scene until that scene has run its first frame (LoadingCurtain), so
// the player never sees a half-built scene and the progress bar runs on to full.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Slider;

class LoadingScreen : public Component {
public:
    Ref<Slider> progress;  // the panel's progress bar (drawn moving on by the curtain)
};
