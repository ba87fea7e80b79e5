#include "content/Scenes.h"

#include "platform/core/SceneManager.h"

namespace content {
namespace {
// Until the menus exist the application opens on a bare scene with a marker object.
void buildPlaceholder(Scene& scene) { scene.createObject("Placeholder"); }
}  // namespace

void registerScenes(SceneManager& scenes) {
    scenes.registerScene(kMenuScreen, 0, buildPlaceholder);
}

const char* startScene() { return kMenuScreen; }
}  // namespace content
