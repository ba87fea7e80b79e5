/*
 * Puts the camera and the audio listener on one new object, so a screen calls this once while it
 * is built.
 */
#include "content/menu/MenuLook.h"

#include "content/common/Style.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

namespace menucontent {
void camera(Scene& scene, const std::string& name) {
    GameObject& object = scene.createObject(name);
    object.addComponent<Camera>().backgroundColor = style::kBackground;
    object.addComponent<AudioListener>();
}
}  // namespace menucontent
