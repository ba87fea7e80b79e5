#include "enemies/HealthBar3D.h"

#include <algorithm>

#include "level/Maze.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Draw2D.h"
#include "platform/ui/UiImage.h"
#include "vocab/Tags.h"

void HealthBar3D::start() {
    maze_ = Ref<Maze>(scene().findObjectOfType<Maze>());
}

void HealthBar3D::onGUI() {
    Camera* camera = Camera::main();
    UiImage* fill = image.get();
    if (!camera || !fill) return;
    // Bars belong to play: not over the preview's overview, the end panels or the shop.
    if (Maze* maze = maze_.get(); maze && (!maze->PlayingGame || Time::timeScale() == 0.0f)) return;
    glm::vec3 p = camera->worldToScreenPoint(transform().position() + glm::vec3(0, height, 0));
    if (p.z <= 0.5f || p.z > maxDistance || hiddenByWall(*camera)) return;
    float w = std::clamp(width * 4.0f / p.z, 16.0f, 120.0f);
    float h = std::max(3.0f, w * 0.12f);
    ScreenRect back{p.x - w * 0.5f, p.y - h * 0.5f, w, h};
    Draw2D::quad(back, {0.05f, 0.05f, 0.05f, 0.75f});
    float amount = std::clamp(fill->fillAmount, 0.0f, 1.0f);
    Draw2D::quad({back.x + 1, back.y + 1, (w - 2) * amount, h - 2},
                 {1.0f - amount * 0.7f, 0.2f + amount * 0.6f, 0.15f, 0.95f});
}

// Whatever stands between the camera and the monster's middle hides the bar, as it hides the
// monster; other monsters and the player's own body do not.
bool HealthBar3D::hiddenByWall(const Camera& camera) const {
    glm::vec3 from = camera.transform().position();
    glm::vec3 to = transform().position() + glm::vec3(0.0f, height * 0.5f, 0.0f);
    glm::vec3 along = to - from;
    float distance = glm::length(along);
    RaycastHit hit;
    if (distance < 1e-3f || !Physics::raycast(from, along, distance, hit) || !hit.gameObject)
        return false;
    return !hit.gameObject->compareTag(tag::kDummie) && !hit.gameObject->compareTag(tag::kPlayer);
}
