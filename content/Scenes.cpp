#include "content/Scenes.h"

#include "content/fps/FirstPersonRange.h"
#include "content/maze/MazeLevel.h"
#include "content/menu/MenuScreen.h"
#include "content/menu/SelectLevelScreen.h"
#include "platform/core/SceneManager.h"

namespace content {
namespace {
constexpr int kMazeLevelIndex = 2;
}  // namespace

void registerScenes(SceneManager& scenes) {
    scenes.registerScene(kMenuScreen, 0, menucontent::buildMenuScreen);
    scenes.registerScene(kSelectLevel, 1, menucontent::buildSelectLevel);
    scenes.registerScene(kMazeLevel, kMazeLevelIndex, mazecontent::buildMazeLevel,
                         [](const std::function<void(float)>& progress) {
                             mazecontent::prepareMazeLevel();
                             progress(1.0f);
                         });
    scenes.registerScene(kFirstPersonRange, 3, fpscontent::buildFirstPersonRange);
}

const char* startScene() {
    return kMenuScreen;
}
}  // namespace content
