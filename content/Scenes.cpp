/*
 * Gives the scene manager a name, a build index and a builder function for each of the four
 * scenes, and names the one to start on.
 */
#include "content/Scenes.h"

#include "content/fps/FirstPersonRange.h"
#include "content/maze/MazeLevel.h"
#include "content/menu/MenuScreen.h"
#include "content/menu/SelectLevelScreen.h"
#include "platform/core/SceneManager.h"
#include "vocab/Scenes.h"

namespace content {
void registerScenes(SceneManager& scenes) {
    scenes.registerScene(scene::kMenuScreen, scene::kMenuScreenIndex, menucontent::buildMenuScreen);
    scenes.registerScene(scene::kSelectLevel, scene::kSelectLevelIndex,
                         menucontent::buildSelectLevel);
    // mazeLevelPreparation() is called here and its result registered, while the builders are
    // passed on uncalled.
    scenes.registerScene(scene::kMazeLevel, scene::kMazeLevelIndex, mazecontent::buildMazeLevel,
                         mazecontent::mazeLevelPreparation());
    scenes.registerScene(scene::kFirstPersonRange, scene::kFirstPersonRangeIndex,
                         fpscontent::buildFirstPersonRange);
}

const char* startScene() {
    return scene::kMenuScreen;
}
}  // namespace content
