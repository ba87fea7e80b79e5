#pragma once
// A perspective camera on its object, looking along the object's forward (+Z) axis with
// +X to the right of the picture and +Y up. Enabled cameras of the active scene draw in
// ascending depth, each into its viewport rect, so two can be seen at once (the overview
// camera over the follow camera). A camera draws only the mesh renderers whose object layer
// is in its culling mask, so a weapon camera can draw the hands and gun alone, over the main
// camera's picture, after clearing the depth.
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/core/Component.h"

enum class CameraClear { Color, DepthOnly, Nothing };

// A ray in world space; direction has unit length.
struct CameraRay {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    glm::vec3 pointAt(float distance) const { return origin + direction * distance; }
};

// The part of the screen a camera draws to, in fractions of the screen from its
// bottom-left corner (0, 0, 1, 1 is the whole screen).
struct ViewportRect {
    float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;  // lower draws first
    ViewportRect rect;
    CameraClear clearFlags = CameraClear::Color;
    glm::vec4 backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::uint32_t cullingMask = 0xffffffffu;  // one bit per object layer (Layers::mask)
    // Moves the picture across the viewport without turning the camera, as a shifted lens
    // does: in normalised device units (1 = half the viewport), +x right, +y up.
    glm::vec2 lensShift{0.0f};

    // The enabled camera (active in the hierarchy) tagged "MainCamera", else the first
    // enabled one; null when the active scene has none.
    static Camera* main();

    // Matrices for the current screen size (Draw2D::screenSize()).
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;
    float aspect() const;
    // The viewport in screen pixels from the top-left corner: x, y, width, height.
    glm::vec4 pixelRect() const;

    // x, y in screen pixels from the top-left corner; z is the distance in front of the
    // camera along its forward axis, in world units (negative behind it).
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    // The ray from the camera through a screen pixel (top-left origin).
    CameraRay screenPointToRay(const glm::vec2& screen) const;
};
