#pragma once
// One finger of the automation that taps the game's buttons by the operation they are bound
// to, as a player's thumb would: down on the button's centre in one frame, up the next.
#include <glm/glm.hpp>
#include <optional>
#include <string>

class Scene;

class ButtonFinger {
public:
    explicit ButtonFinger(int pointerId) : pointerId_(pointerId) {}

    // Presses the active button bound to operation; false when there is none.
    bool tap(Scene& scene, const std::string& operation);
    // Lifts the finger of last frame's tap; true when it did (the frame is then spent).
    bool lift();
    void reset() { pendingUp_.reset(); }

private:
    int pointerId_;
    std::optional<glm::vec2> pendingUp_;
};
