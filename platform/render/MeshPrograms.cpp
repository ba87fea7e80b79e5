#include "platform/render/MeshPrograms.h"

#include <algorithm>
#include <string>

#include "platform/render/Shaders.h"

namespace {
std::string fragmentSource(int directionalLights, int pointSlots, bool baked) {
    return "#version 300 es\n#define DIR_LIGHTS " + std::to_string(directionalLights) +
           "\n#define POINT_LIGHTS " + std::to_string(pointSlots) + "\n#define BAKED " +
           (baked ? "1" : "0") + "\n" + shaders::kMeshFragmentBody;
}
}  // namespace

MeshProgram::MeshProgram(int directionalLights, int pointSlots, bool baked)
    : program("mesh", shaders::kMeshVertex,
              fragmentSource(directionalLights, pointSlots, baked).c_str()),
      directionalLights(directionalLights),
      pointSlots(pointSlots),
      readsBaked(baked),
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
      bakedScale(program.uniform("uBakedScale")) {}

int MeshPrograms::slotsFor(int pointLights) {
    if (pointLights <= 0) return 0;
    if (pointLights <= 2) return 2;
    if (pointLights <= 4) return 4;
    return kMaxPointSlots;
}

MeshProgram& MeshPrograms::get(int directionalLights, int pointSlots, bool baked) {
    directionalLights = std::clamp(directionalLights, 0, kMaxDirectional);
    pointSlots = slotsFor(std::min(pointSlots, kMaxPointSlots));
    auto& p = programs_[(directionalLights * 100 + pointSlots) * 2 + (baked ? 1 : 0)];
    if (!p) p = std::make_unique<MeshProgram>(directionalLights, pointSlots, baked);
    return *p;
}
