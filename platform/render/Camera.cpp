/*
 * Turns the fields of a camera and its object's transform into matrices, and maps points between
 * the world and the screen. The matrices are rebuilt on each call from the current fields and
 * Draw2D's screen size, so a changed field or window takes effect at once. Both mappings go
 * through pixelRect(), whose z and w hold width and height. The main camera lookup is the
 * exception: it keeps its last answer.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Draw2D.h"

namespace {
// A tagged camera wins over an untagged one, and disabled cameras are passed over in both
// searches.
Camera* findMain(const Scene& s) {
    for (GameObject* o : s.findGameObjectsWithTag("MainCamera")) {
        for (Camera* c : o->getComponents<Camera>()) {
            if (c->enabled()) return c;
        }
    }
    for (Camera* c : s.findObjectsOfType<Camera>()) {
        if (c->enabled()) return c;
    }
    return nullptr;
}
}  // namespace

// The answer depends only on what Scene::revision() follows, so it is looked up again only
// when that changes (every health bar asks each frame).
Camera* Camera::main() {
    Engine* e = Engine::current();
    Scene* s = e ? e->scene() : nullptr;
    if (!s) return nullptr;
    static const Scene* cachedScene = nullptr;
    static std::uint64_t cachedRevision = 0;
    static Camera* cached = nullptr;
    // A null answer is cached too, so a scene without a camera is not searched again until the
    // revision moves.
    if (s != cachedScene || Scene::revision() != cachedRevision) {
        cached = findMain(*s);
        cachedScene = s;
        cachedRevision = Scene::revision();
    }
    return cached;
}

glm::vec4 Camera::pixelRect() const {
    glm::vec2 screen = Draw2D::screenSize();
    float w = rect.width * screen.x;
    float h = rect.height * screen.y;
    float x = rect.x * screen.x;
    // The rect counts up from the bottom, pixels count down from the top. With y 0.75 and height
    // 0.25 on 720 rows, h is 180 and yTop is 720 - (540 + 180) = 0.
    float yTop = screen.y - (rect.y * screen.y + h);
    return {x, yTop, w, h};
}

float Camera::aspect() const {
    glm::vec4 r = pixelRect();
    return r.w > 0.0f ? r.z / r.w : 1.0f;
}

glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    glm::vec3 eye = t.position();
    return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

glm::mat4 Camera::projectionMatrix() const {
    glm::mat4 p =
        glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
    // Clip w is the view depth, so adding depth times the shift moves the picture by it.
    p[2][0] += lensShift.x;
    p[2][1] += lensShift.y;
    return p;
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = projectionMatrix() * view;
    float w = clip.w != 0.0f ? clip.w : 1e-6f;
    glm::vec2 ndc(clip.x / w, clip.y / w);
    glm::vec4 r = pixelRect();
    return {r.x + (ndc.x * 0.5f + 0.5f) * r.z, r.y + (0.5f - ndc.y * 0.5f) * r.w, view.z};
}

CameraRay Camera::screenPointToRay(const glm::vec2& screen) const {
    glm::vec4 r = pixelRect();
    float nx = r.z > 0.0f ? (screen.x - r.x) / r.z * 2.0f - 1.0f : 0.0f;
    float ny = r.w > 0.0f ? 1.0f - (screen.y - r.y) / r.w * 2.0f : 0.0f;
    glm::mat4 inv = glm::inverse(projectionMatrix() * viewMatrix());
    // Clip depth runs from -1 to 1 in this projection, so these are the pixel's points on the near
    // and far planes. Each needs its own divide by w.
    glm::vec4 nearP = inv * glm::vec4(nx, ny, -1.0f, 1.0f);
    glm::vec4 farP = inv * glm::vec4(nx, ny, 1.0f, 1.0f);
    glm::vec3 a = glm::vec3(nearP) / nearP.w;
    glm::vec3 b = glm::vec3(farP) / farP.w;
    return {transform().position(), glm::normalize(b - a)};
}
