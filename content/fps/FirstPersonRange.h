#pragma once
// The first-person arena (build index 3): a lit walled yard with target dummies that flinch
// when hit, the first-person body with its look, the main camera and the weapon camera (the
// gun drawn alone over the picture), the touch controls and the keyboard, and an inventory of
// three guns registered by asset path.
class Scene;

namespace fpscontent {
void buildFirstPersonRange(Scene& scene);
}  // namespace fpscontent
