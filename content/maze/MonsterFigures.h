#pragma once
// The monsters' figures, built from primitives with the joints their poses move: a shambling
// zombie reaching forward, a floating ghost with waving tails, a bat beating its wings, a
// squashing slime and a horned boss that lifts its fists before it slams them down.
#include "content/maze/Monsters.h"

class GameObject;
class MonsterPose;

namespace mazecontent {
// The collider and placing of a kind's figure (world units, before the figure's scale).
struct MonsterShape {
    float radius;  // of the capsule
    float height;  // of the figure and its capsule, from where it floats
    float hover;   // height it floats at (ghosts, bats)
    float scale;   // of the figure
};
const MonsterShape& monsterShape(MonsterKind kind);
// Builds the kind's figure under body (the object the pose moves) and tunes pose for it.
void buildMonsterFigure(MonsterKind kind, GameObject& body, MonsterPose& pose);
}  // namespace mazecontent
