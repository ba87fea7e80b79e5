#pragma once
// The picture of the last scene's loading panel, held over the scene that replaced it: its
// quads as they were when the old scene went, with the progress bar moving on from where
// it stood. The bar runs to full no faster than kFillSeconds for the whole run (so a fast
// load still shows it moving) and reaches full only once the new scene has run its first
// frame; then the picture fades out over kFadeSeconds. It draws above every canvas and the
// immediate-mode pass. One curtain at a time; the UI module drives it.
#include <vector>

#include "platform/render/Draw2D.h"

class Scene;

class LoadingCurtain {
public:
    static constexpr float kFillSeconds = 0.45f;
    static constexpr float kFadeSeconds = 0.15f;

    // Whether it covers the screen this frame (fading included).
    static bool active();
    static float progress();  // the bar as shown, 0..1
    // Frames of the new scene drawn under it so far.
    static int framesCovered();

    // UI module side. capture: the scene is going; keeps the top loading panel's picture
    // when one is shown. draw: adds the picture for this frame (unscaled seconds since the
    // last) and pins it on top. reset: drops it.
    static void capture(Scene& outgoing);
    static void draw(float unscaledDt);
    static void reset();
};
