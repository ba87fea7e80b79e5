/*
 * Builds mesh shader variants by putting a block of #defines before shared source bodies, and
 * keeps each built program under its variant's key. A request is first reduced to the counts the
 * shaders support, so different light counts can share a program. Callers should size their
 * uniform data from the returned variant, not from what they asked for.
 */
#include "platform/render/MeshPrograms.h"

#include <algorithm>
#include <string>

#include "platform/render/Shaders.h"

namespace {
std::string defines(const MeshVariant& v) {
    // GLSL requires #version ahead of everything but comments and white space, so it must open
    // this string.
    return "#version 300 es\n#define DIR_LIGHTS " + std::to_string(v.directionalLights) +
           "\n#define POINT_LIGHTS " + std::to_string(v.pointSlots) + "\n#define BAKED " +
           (v.baked ? "1" : "0") + "\n#define SHADOW " + (v.shadow ? "1" : "0") +
           "\n#define GRADED " + (v.graded ? "1" : "0") + "\n#define COUNTING " +
           (v.counting ? "1" : "0") + "\n#define CONES " + (v.cones ? "1" : "0") + "\n";
}
}  // namespace

MeshProgram::MeshProgram(const MeshVariant& v)
    : variant(v),
      program("mesh", (defines(v) + shaders::kMeshVertexBody).c_str(),
              (defines(v) + shaders::kMeshFragmentBody).c_str()),
      viewProj(program.uniform("uViewProj")),
      cameraPos(program.uniform("uCameraPos")),
      ambient(program.uniform("uAmbient")),
      texture(program.uniform("uTexture")),
      color(program.uniform("uColor")),
      emission(program.uniform("uEmission")),
      tiling(program.uniform("uTiling")),
      dirDirection(program.uniform("uDirDirection")),
      dirColor(program.uniform("uDirColor")),
      lightPosRange(program.uniform("uLightPosRange")),
      lightColor(program.uniform("uLightColor")),
      lightSpot(program.uniform("uLightSpot")),
      baked(program.uniform("uBaked")),
      bakedOrigin(program.uniform("uBakedOrigin")),
      bakedInvSize(program.uniform("uBakedInvSize")),
      bakedTop(program.uniform("uBakedTop")),
      bakedScale(program.uniform("uBakedScale")),
      shadowMap(program.uniform("uShadowMap")),
      shadowMatrix(program.uniform("uShadowMatrix")),
      shadowPosRange(program.uniform("uShadowPosRange")),
      shadowColor(program.uniform("uShadowColor")),
      shadowSpot(program.uniform("uShadowSpot")),
      fogColor(program.uniform("uFogColor")),
      fog(program.uniform("uFog")) {}

int MeshPrograms::slotsFor(int pointLights) {
    if (pointLights <= 0) return 0;
    if (pointLights == 1) return 1;  // the torch alone, the commonest case
    if (pointLights <= 2) return 2;
    // Rounding up limits how many variants get compiled: 3 lights use 4 slots, and 5 use 8.
    if (pointLights <= 4) return 4;
    return kMaxPointSlots;
}

bool MeshPrograms::allBuilt() const {
    for (const auto& [key, p] : programs_) {
        if (!p->program.ok()) return false;
    }
    return true;
}

MeshProgram& MeshPrograms::get(MeshVariant v) {
    // Normalising must precede key(): requests for 3 and 4 lights then find the same entry, and a
    // slot count of at most 8 stays below the key's factor of 16.
    v.directionalLights = std::clamp(v.directionalLights, 0, kMaxDirectional);
    v.pointSlots = slotsFor(std::min(v.pointSlots, kMaxPointSlots));
    auto& p = programs_[v.key()];
    // A program that failed to build stays in the map as well, so it is not recompiled on each
    // request.
    if (!p) p = std::make_unique<MeshProgram>(v);
    return *p;
}
