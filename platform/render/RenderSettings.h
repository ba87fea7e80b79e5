#pragma once
// Per-scene lighting settings, changeable at any time (the next rendered frame uses them):
//   ambientColor  lights every surface regardless of the lights (dark during play in the
//                 maze, bright for the daylight preview);
//   graded        the look of a lit scene: surfaces lit in linear space (colours and
//                 textures read as gamma-coded), then fog, exposure, a filmic tone map and
//                 gamma-coded output. Off, light adds up on the coded colours and clips;
//   fog           (graded only) from fogStart to fogEnd world units from the camera a
//                 surface fades into fogColor (linear); nothing is drawn past fogEnd, where
//                 the fog is whole; fogEnd <= fogStart: no fog;
//   sky           drawn where no surface is (SkySettings.h);
//   keepStillPicture  what stands still in a still camera's view may come from a picture
//                 kept from an earlier frame (Renderer.h); off, every piece is drawn in
//                 every frame (a measure of drawing itself);
//   pictureShortcuts  a still camera's kept picture takes the window's formats and is drawn
//                 upside down by a clip origin at the top where the driver allows, so it is
//                 rasterised as the window is and laid into it by a blit (StillPicture.h);
//                 off, the way for every driver: RGBA, turned by the projection, laid by
//                 drawn passes;
//   countShading  a measure for benchmarks and tests, not for play: each camera's opaque
//                 pieces are counted instead of lit, every fragment that passes the depth
//                 test adding one, and the count read back (RenderStats::shadedFragments,
//                 coveredPixels; nothing is kept from a still picture). The frame's picture
//                 is then not the scene's.
#include <glm/glm.hpp>

#include "platform/core/Scene.h"
#include "platform/core/SceneSystem.h"
#include "platform/render/SkySettings.h"

class RenderSettings : public SceneSystem {
public:
    explicit RenderSettings(Scene&) {}
    static RenderSettings& of(Scene& scene) { return scene.system<RenderSettings>(); }

    glm::vec3 ambientColor{0.2f, 0.2f, 0.22f};  // linear, added to every lit surface
    bool graded = false;
    float exposure = 1.0f;
    glm::vec3 fogColor{0.0f};
    float fogStart = 0.0f;
    float fogEnd = 0.0f;
    SkySettings sky;
    bool keepStillPicture = true;
    bool pictureShortcuts = true;
    bool countShading = false;

    bool hasFog() const { return graded && fogEnd > fogStart; }
};
