#pragma once
// Colours and small pieces shared by the main menu and the level select.
#include <glm/glm.hpp>
#include <string>

class GameObject;
class Scene;
class Slider;

namespace menucontent {
inline const glm::vec4 kBackground{0.04f, 0.06f, 0.11f, 1.0f};
inline const glm::vec4 kGold{1.0f, 0.85f, 0.3f, 1.0f};
inline const glm::vec4 kDiamond{0.4f, 0.85f, 1.0f, 1.0f};
inline const glm::vec4 kHeart{0.95f, 0.3f, 0.35f, 1.0f};
inline const glm::vec4 kMuted{0.7f, 0.74f, 0.82f, 1.0f};
inline const glm::vec4 kGreen{0.2f, 0.62f, 0.32f, 0.95f};
inline const glm::vec4 kBlue{0.18f, 0.42f, 0.75f, 0.92f};
inline const glm::vec4 kRed{0.72f, 0.2f, 0.2f, 0.95f};
inline const glm::vec4 kCard{0.08f, 0.1f, 0.16f, 0.97f};

// The screen's camera: it only clears to the background colour.
void camera(Scene& scene, const std::string& name);

// A hidden full-screen shade with a centred card and a title; body is the card.
struct Card {
    GameObject* shade;
    GameObject* body;
};
Card card(GameObject& root, const std::string& name, const std::string& title, glm::vec2 size);

// The hidden loading panel: a caption over the progress slider.
struct Loading {
    GameObject* panel;
    Slider* slider;
};
Loading loadingPanel(GameObject& root);
}  // namespace menucontent
