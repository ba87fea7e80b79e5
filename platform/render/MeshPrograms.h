#pragma once
// The variants of the mesh program (Shaders.h): one per count of directional lights and of
// point or spot light slots (and whether any of those is a spot light), for whether the
// baked light volume is read, whether the
// shadowed spot light reaches the draw, and whether the scene is graded; each built on
// first use with its uniform locations.
#include <map>
#include <memory>

#include "platform/render/GlProgram.h"

struct MeshVariant {
    int directionalLights = 0;
    int pointSlots = 0;
    bool baked = false;
    bool shadow = false;
    bool graded = false;
    bool counting = false;  // each fragment adds one to red (RenderSettings::countShading)
    bool cones = false;     // some point slot holds a spot light (else each is a point light)
    int key() const {
        return ((((directionalLights * 16 + pointSlots) * 2 + baked) * 4 + shadow * 2 + graded) *
                    2 +
                counting) *
                   2 +
               cones;
    }
};

struct MeshProgram {
    explicit MeshProgram(const MeshVariant& v);
    MeshVariant variant;
    GlProgram program;
    long cameraSerial = -1;  // the camera whose uniforms the program holds
    GLint viewProj, cameraPos, ambient, texture, color, emission, tiling;
    GLint dirDirection, dirColor;
    GLint lightPosRange, lightColor, lightSpot;
    GLint baked, bakedOrigin, bakedInvSize, bakedTop, bakedScale;
    GLint shadowMap, shadowMatrix, shadowPosRange, shadowColor, shadowSpot;
    GLint fogColor, fog;
};

class MeshPrograms {
public:
    static constexpr int kMaxDirectional = 2;
    static constexpr int kMaxPointSlots = 8;
    // The slot count a draw with this many point or spot lights uses: 0, 1, 2, 4 or 8.
    static int slotsFor(int pointLights);

    // The variant (counts clamped to the maxima, slots rounded up); built now if it is new.
    MeshProgram& get(MeshVariant v);
    // Whether every variant built so far compiled and linked.
    bool allBuilt() const;

private:
    std::map<int, std::unique_ptr<MeshProgram>> programs_;
};
