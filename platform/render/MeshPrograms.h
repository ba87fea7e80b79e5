#pragma once
// The variants of the mesh program, one per count of directional lights and of point or
// spot light slots and for whether the baked light volume is read (Shaders.h), each built
// on first use with its uniform locations.
#include <map>
#include <memory>

#include "platform/render/GlProgram.h"

struct MeshProgram {
    MeshProgram(int directionalLights, int pointSlots, bool baked);
    GlProgram program;
    int directionalLights, pointSlots;
    bool readsBaked;
    long cameraSerial = -1;  // the camera whose uniforms the program holds
    GLint viewProj, cameraPos, ambient, texture, color, emission, tiling;
    GLint dirDirection, dirColor;
    GLint lightPosRange, lightColor, lightSpot;
    GLint baked, bakedOrigin, bakedInvSize, bakedScale;
};

class MeshPrograms {
public:
    static constexpr int kMaxDirectional = 2;
    static constexpr int kMaxPointSlots = 8;
    // The slot count a draw with this many point or spot lights uses: 0, 2, 4 or 8.
    static int slotsFor(int pointLights);

    // The variant for these counts (clamped to the maxima); built now if it is new.
    MeshProgram& get(int directionalLights, int pointSlots, bool baked);

private:
    std::map<int, std::unique_ptr<MeshProgram>> programs_;
};
