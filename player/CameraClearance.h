#pragma once
// Keeps the follow camera clear of what stands between it and the character. On the camera's
// object after its CameraFollowRotate (components of one object run in the order added), so
// it starts from where that placed the camera, every frame after all per-frame work:
//   - a sphere of `radius` is swept from `anchor` (a point in the character's head) toward
//     the placed camera. When something on `blockingLayers` (walls, the exit, monsters) is in
//     the way, the camera rises over it, up to maxLift (the lowest of a few heights that
//     clears it, reached at liftSpeed); whatever is still in the way stops it where the
//     sphere first touches, so its near plane never cuts into anything. It comes in at once
//     and goes back out at easeOutSpeed, so a wall passing behind does not jerk the view.
//     Then it is aimed at the follow target again, as the follow camera aims.
//     Layers of what the sweep would start inside (a bat at the hero's head: walls never are)
//     are left out of that frame's sweeps: such a thing is on the hero, not behind it; any
//     other collider of those layers where the camera would stand (a second monster behind
//     the first) brings the camera in until it stands clear of it;
//   - while something on bigLayers standing taller than bigHeight is within bigReach of the
//     anchor (a boss next to the hero), the camera rises the whole maxLift and looks down on
//     it, so a big monster never fills the picture;
//   - while the camera is within `hideDistance` of the anchor, the meshes under `hideWhenClose`
//     (the character) are hidden, so the view never looks out through the hero's head;
//   - a figure on nearLayers (a monster) with a part within nearDistance of the camera is
//     hidden whole until it is clear again, so a bat at the hero's head never puts a wing
//     across the view of a camera that has come in close;
//   - shake(strength) shakes the view a little (a hit on the player): its rotation only, so
//     it stays clear of the walls, fading over shakeSeconds of scaled time.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class CameraFollowRotate;
class MeshRenderer;

class CameraClearance : public Component {
public:
    Ref<GameObject> anchor;         // where the sweep starts: inside the character's head
    Ref<GameObject> hideWhenClose;  // whose meshes hide when the camera is this close
    std::uint32_t blockingLayers = 0;
    float radius = 0.25f;    // world units; covers the near plane's corners
    float maxLift = 1.2f;    // world units the camera may rise over what is behind
    float liftSpeed = 3.0f;  // world units per second
    std::uint32_t bigLayers = 0;
    float bigHeight = 2.1f;     // world units: the top of a big one stands higher than this
    float bigReach = 3.0f;      // world units from the anchor
    float easeOutSpeed = 4.0f;  // world units per second
    float hideDistance = 1.0f;  // world units from the anchor
    std::uint32_t nearLayers = 0;
    float nearDistance = 0.5f;  // world units from the camera to a figure's nearest part
    float shakeSeconds = 0.35f;
    float shakeDegrees = 1.6f;  // at full strength

    // Adds strength (0..1, the sum capped at 1) to the view's shake.
    void shake(float strength);

    // How far from the anchor the camera is now, and how far the follow camera wanted it.
    float distance() const { return distance_; }
    float wantedDistance() const { return wanted_; }
    float lift() const { return lift_; }
    bool heroHidden() const { return hiding_; }
    // How many figures are hidden for standing too near the camera.
    int figuresHiddenNear() const { return static_cast<int>(nearHidden_.size()); }
    float shaking() const { return shake_; }

    void start() override;
    void lateUpdate() override;

private:
    static constexpr int kLiftSteps = 3;  // tried: no rise, a third and two thirds of maxLift

    std::uint32_t sweepMask(const glm::vec3& from) const;
    // How far from `from` toward `to` the sphere goes before it touches something.
    float clearDistance(const glm::vec3& from, const glm::vec3& to, std::uint32_t mask) const;
    // How far along direction from `from` the camera may stand, from distance in, without
    // overlapping a collider of `skipped` layers other than those already at `from`.
    float clearOfSkipped(const glm::vec3& from, const glm::vec3& direction, float distance,
                         std::uint32_t skipped) const;
    bool bigOneNear(const glm::vec3& from) const;
    float liftNeeded(const glm::vec3& from, const glm::vec3& placed, std::uint32_t mask) const;
    void aimAgain();
    void applyShake(float dt);
    void setHeroHidden(bool hide);
    void hideFiguresNearTheLens();

    Ref<CameraFollowRotate> follow_;
    float distance_ = -1.0f;  // below 0: not placed yet
    float wanted_ = 0.0f;
    float lift_ = 0.0f;
    float shake_ = 0.0f;
    float shakeClock_ = 0.0f;
    bool hiding_ = false;
    std::vector<Ref<MeshRenderer>> hidden_;  // the meshes this component switched off
    struct HiddenFigure {
        Ref<GameObject> figure;
        std::vector<Ref<MeshRenderer>> meshes;  // those switched off
    };
    std::vector<HiddenFigure> nearHidden_;
};
