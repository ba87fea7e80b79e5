#pragma once
// The OpenGL ES 3.0 renderer: draws the enabled cameras of a scene (ascending depth), then
// the frame's 2D list. Requires a current GL context for its whole life.
//
// Mesh renderers with the same mesh and an equal material are drawn together: their
// instances are split into square chunks of kChunkSize world units on the ground plane,
// and each chunk of a group is one instanced draw lit by the strongest kMaxPointLights
// point or spot lights that reach its bounds (plus up to kMaxDirectionalLights directional
// lights everywhere); moving opaque pieces that look alike and take the same lights are
// drawn together, whatever chunks they stand in. Static lights (Light::isStatic) are baked
// into a light volume instead (BakedLightVolume.h) and cost no slot. Opaque copies of one
// piece at the same place are drawn once. A group whose pieces are all small in a camera's
// view is drawn with the coarser copy of its mesh (Mesh::coarser) that suits them. Mesh
// data, textures and instance matrices are uploaded only when they change, and the shadow
// map is drawn again only when its light or a piece it may see moves; chunks outside a
// camera's view are skipped, and so is a camera whose viewport a later camera clears whole
// (an overview drawn over the follow camera). While a camera and the opaque pieces it sees
// stand still, those pieces are copied from a picture kept offscreen (StillPicture.h) and
// only what moves is drawn over it.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/core/Image.h"
#include "platform/render/Draw2D.h"

class Scene;

// Counts of the last frame (reset by beginFrame).
struct RenderStats {
    int cameras = 0;
    int batches = 0;           // mesh/material/chunk groups this frame
    int drawCalls = 0;         // instanced mesh draws plus 2D batches
    int instances = 0;         // mesh instances drawn (over all cameras)
    int coarserInstances = 0;  // of those, drawn with a coarser copy of their mesh
    long triangles = 0;        // mesh triangles submitted (cameras and the shadow map)
    int pointLightsBound = 0;  // point and spot lights summed over the mesh draws
    int quadBatches = 0;       // 2D draws (one per run of quads sharing a texture)
    int quads = 0;
    int meshUploads = 0;
    int instanceUploads = 0;  // batches whose matrices changed and were sent again
    int textureUploads = 0;
    int textureParts = 0;  // of those, only the changed part of an image (Image::markChanged)
    int bakedLights = 0;   // static lights in the light volume
    int lightBakes = 0;    // times the light volume was baked this frame
    int shadowDraws = 0;   // instanced draws into the spot light's shadow map (none when it
                           // still holds: neither the light nor what it sees has moved)
    int billboards = 0;    // glowing particles and beams drawn (over all cameras)
    // Cameras whose still pieces came from their kept picture (StillPicture.h), and times
    // such a picture was drawn anew; the still pieces so shown count in no draw above.
    int stillCopies = 0;
    int stillDraws = 0;
    int stillPictures = 0;  // such pictures held once the frame is drawn
    // With RenderSettings::countShading, over the cameras: the opaque fragments that passed
    // the depth test (so were shaded), and the pixels at least one of them covered. Drawn
    // nearest first, a surface hidden behind another adds nothing.
    long shadedFragments = 0;
    long coveredPixels = 0;
};

class Renderer {
public:
    static constexpr float kChunkSize = 16.0f;
    static constexpr int kMaxPointLights = 8;
    static constexpr int kMaxDirectionalLights = 2;

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False when a program built so far failed (each failure is logged): the 2D program,
    // built with the renderer, or a variant of the mesh program, built when a draw first
    // needs it. What a failed program would draw is left out.
    bool ok() const;

    void beginFrame();  // resets the stats
    // After the buffer swap: waits for the previous frame's GPU work, so at most one frame
    // is in flight and a driver that never blocks cannot queue frames without bound; after
    // a frame of very many triangles, for that frame's own work too, so the driver never
    // holds two such frames at once.
    void endFrame();
    // Draws every enabled camera of the scene into a drawable of the given pixel size. With
    // no camera the frame is cleared to black.
    void renderScene(Scene& scene, glm::ivec2 drawable);
    // A new scene came in: at the end of the next scene drawn, the GPU copies of meshes and
    // batches that it did not draw (the last scene's) are freed at once rather than when they
    // have gone unused for a while, so the two scenes' copies are not held together; so are
    // the kept pictures of cameras it did not draw, the light volume, mesh programs and
    // shadow map when it draws no mesh, and the effects when it draws none. Each is made again
    // when a later frame needs it.
    void dropUnusedAfterNextScene();
    // Draws screen-space quads (pixels from the top-left corner) over the frame, in order.
    void renderQuads(const std::vector<Quad2D>& quads, glm::ivec2 drawable);
    // The current frame buffer as an image, rows top to bottom, alpha forced to opaque.
    Image readPixels(glm::ivec2 drawable) const;
    const RenderStats& stats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
