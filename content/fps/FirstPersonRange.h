#pragma once
// The first-person arena (build index 3): a lit walled yard with target dummies, the
// first-person body with its look, the main and weapon cameras, the joystick and fire
// button, and an inventory of three guns registered by asset path.
class Scene;

namespace fpscontent {
// Registers the weapon templates and icons under their asset paths (idempotent).
void registerWeaponAssets();
void buildFirstPersonRange(Scene& scene);
}  // namespace fpscontent
