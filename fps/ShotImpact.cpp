/*
 * Looks once, on creation, for target dummies around the effect and hits each along the shot's
 * direction.
 */
#include "fps/ShotImpact.h"

#include <algorithm>
#include <vector>

#include "fps/TargetDummy.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

void ShotImpact::awake() {
    std::vector<TargetDummy*> struck;
    for (Collider* c : Physics::overlapSphere(transform().position(), reach)) {
        TargetDummy* dummy = c->gameObject().getComponentInParent<TargetDummy>();
        // A dummy with several colliders in reach is found once per collider; this keeps it to one
        // hit.
        if (!dummy || std::find(struck.begin(), struck.end(), dummy) != struck.end()) continue;
        struck.push_back(dummy);
        dummy->hit(-transform().forward());
    }
}
