/*
 * Assembles the maze scene in one pass, buildMazeLevel, with helpers for the objects that need
 * wiring. Two things carry that wiring: the Maze component, whose fields take the templates, nav
 * surface, daylight and overview camera, and the MazeHud result, whose joystick and fire button
 * feed the character and the keyboard controls. The order of calls follows those links, so a step
 * can move only if nothing it uses is built later.
 */
#include "content/maze/MazeLevel.h"

#include "content/common/Looks.h"
#include "content/common/Music.h"
#include "content/common/Sounds.h"
#include "content/maze/MazeCharacter.h"
#include "content/maze/MazeHud.h"
#include "content/maze/MazeLayers.h"
#include "content/maze/MazeNight.h"
#include "content/maze/MazePieces.h"
#include "content/maze/MazeWeapons.h"
#include "content/maze/Monsters.h"
#include "level/HurtFeedback.h"
#include "level/LevelSounds.h"
#include "level/Maze.h"
#include "level/WallLightPlacer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavSurface.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Joystick.h"
#include "player/DesktopControls.h"
#include "player/EmptyComponents.h"
#include "player/JoyButton.h"
#include "vocab/GameLayers.h"
#include "vocab/Tags.h"

namespace mazecontent {
namespace {
GameObject& buildController(Scene& scene) {
    GameObject& object = scene.createObject("Maze");
    object.setTag(tag::kMaze);
    Maze& maze = object.addComponent<Maze>();
    maze.Floor = floorTile();
    maze.thaythe = wallPanel();
    maze.Vedich = exitMarker();
    maze.zombie = monster(MonsterKind::Zombie);
    maze.slime = monster(MonsterKind::Slime);
    maze.ghost = monster(MonsterKind::Ghost);
    maze.bat = monster(MonsterKind::Bat);
    maze.boss = monster(MonsterKind::Boss);
    return object;
}

// The level's cues: the player's own sounds, heard the same wherever the camera is.
void addLevelSounds(GameObject& controller) {
    auto& cues = controller.addComponent<LevelSounds>();
    cues.winSound = Ref<AudioSource>(sounds::addSource(controller, "winJingle", 0.9f));
    cues.loseSound = Ref<AudioSource>(sounds::addSource(controller, "lossSting", 0.9f));
    cues.hurtSound = Ref<AudioSource>(sounds::addSource(controller, "hurt", 0.8f));
    cues.heartbeat = Ref<AudioSource>(sounds::addSource(controller, "heartbeat", 1.0f, true));
    // The red rim beats while the heart is heard.
    controller.addComponent<HurtFeedback>().pulseBelow = cues.heartbeatBelow;
}

NavSurface& buildNavSurface(Scene& scene) {
    GameObject& object = scene.createObject("NavSurface");
    NavSurface& surface = object.addComponent<NavSurface>();
    // A mask holds one bit per layer, so the layer number becomes a shift; floor tiles sit on this
    // layer, and a tile moved to another one would drop out of the mask.
    surface.layerMask = 1u << layer::kNavigable;
    return surface;
}

void buildDesktopControls(Scene& scene, const MazeHud& hud) {
    GameObject& object = scene.createObject("DesktopControls");
    auto& keys = object.addComponent<DesktopControls>();
    keys.joystick = Ref<Joystick>(hud.joystick);
    keys.fireButton = Ref<JoyButton>(hud.fire);
    keys.keyButtons = {{"M", "useMap"}, {"F", "useDenPin"}};
}
}  // namespace

std::vector<std::function<void()>> mazeLevelPreparation() {
    // The returned textures are dropped here; wallPanel and floorTile request the same two for
    // their materials.
    return {[] { looks::stoneTexture(); }, [] { looks::tileTexture(); }};
}

void buildMazeLevel(Scene& scene) {
    mazelayers::configure();
    mazenight::apply(scene);
    GameObject& controller = buildController(scene);
    addLevelSounds(controller);
    Maze& maze = *controller.getComponent<Maze>();
    maze.surface = Ref<NavSurface>(buildNavSurface(scene));
    maze.lightSun = Ref<GameObject>(buildDaylight(scene));
    maze.cmrminiMap = Ref<GameObject>(buildOverviewCamera(scene));
    MazeHud hud = buildHud(scene, maze);
    // The joystick comes from the HUD, so buildHud has to run first; the follow camera in turn
    // needs the character returned here.
    GameObject& character = buildCharacter(scene, *hud.joystick);
    buildFollowCamera(scene, character);
    buildPorch(scene);
    scene.createObject("WallLights").addComponent<WallLightPlacer>().lamp = wallLamp();
    buildDesktopControls(scene, hud);
    scene.createObject("Settings").addComponent<SetValueScroll>();
    // Looks up the player and the main camera by tag and gives up with an error if either is
    // absent, so it must come after both are built.
    buildWeapons(scene, maze);
    buildPause(scene, maze);
    music::addMazeSound(scene);
}
}  // namespace mazecontent
