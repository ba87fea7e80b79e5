#pragma once
// Colours the maze level's panels share.
#include <glm/glm.hpp>

namespace mazecontent {
inline const glm::vec4 kDim{0.02f, 0.03f, 0.06f, 0.72f};  // the backdrop of strips and cards
inline const glm::vec4 kGold{1.0f, 0.85f, 0.3f, 1.0f};
inline const glm::vec4 kDiamond{0.4f, 0.85f, 1.0f, 1.0f};
inline const glm::vec4 kGreen{0.2f, 0.62f, 0.32f, 0.95f};  // go-ahead buttons
}  // namespace mazecontent
