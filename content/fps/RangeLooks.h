#pragma once
// What the range's pieces look like, built from the shared primitives as the maze's figures
// are. Each look goes under an object that already has its collider and keeps inside it, so
// what a player sees is what a shot hits.
#include <glm/glm.hpp>

#include "platform/render/Material.h"

class GameObject;

namespace fpscontent {
// The yard's ground: packed sand, its texture repeated `repeats` times across a face.
Material sandGround(float repeats);
// A canvas training dummy with a bullseye on its chest and a mark on its face, standing on
// a post. The figure goes under pivot (at the foot; it tips on a hit) and the heavy round
// base it stands in under stand (the dummy itself, so the base stays put). The figure faces
// -Z, the firing line, and fits a capsule of radius 0.35 and height 1.8 standing on the foot.
void buildDummyLook(GameObject& stand, GameObject& pivot);
// A wall of sandbags in staggered rows filling a box of the given size centred on cover.
void buildSandbagLook(GameObject& cover, const glm::vec3& size);
}  // namespace fpscontent
