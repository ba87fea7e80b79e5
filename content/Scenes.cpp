#include "content/Scenes.h"

#include "content/common/UiKit.h"
#include "content/maze/MazeLevel.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Panel.h"

namespace content {
namespace {
constexpr int kMazeLevelIndex = 2;

// Until the real main menu exists: a title and a button into the maze level.
void buildMenuPlaceholder(Scene& scene) {
    scene.createObject("MenuCamera").addComponent<Camera>().backgroundColor = {0.05f, 0.07f, 0.12f, 1};
    GameObject& root = uikit::canvas(scene, "MenuCanvas");
    uikit::label(root, "Title", "MAZE", uikit::kCentre, {0, -120}, {600, 120}, 96, TextAlign::Center,
                 {1.0f, 0.85f, 0.3f, 1.0f});
    uikit::button(root, "play", [] { Application::loadSceneAsync(kMazeLevelIndex); }, "PLAY", uikit::kCentre,
                  {0, 60}, {280, 90});
}
}  // namespace

void registerScenes(SceneManager& scenes) {
    scenes.registerScene(kMenuScreen, 0, buildMenuPlaceholder);
    scenes.registerScene(kMazeLevel, kMazeLevelIndex, mazecontent::buildMazeLevel,
                         [](const std::function<void(float)>& progress) {
                             mazecontent::prepareMazeLevel();
                             progress(1.0f);
                         });
}

// The maze level until the main menu is built.
const char* startScene() { return kMazeLevel; }
}  // namespace content
