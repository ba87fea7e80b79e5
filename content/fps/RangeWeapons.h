#pragma once
// The range's three guns (pistol, rifle, launcher) as weapon templates and icons registered
// by asset path, with their bullets, wall marks, hit effects and muzzle flashes.
#include <string>
#include <vector>

namespace fpscontent {
// The asset paths of the carried guns, in inventory order.
std::vector<std::string> rangeGunNames();
// Registers the weapon templates and icons under their asset paths (idempotent).
void registerWeaponAssets();
}  // namespace fpscontent
