#include <gtest/gtest.h>

#include <cmath>

#include "level/Maze.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/ui/Joystick.h"
#include "tests/support/GameRun.h"
#include "vocab/SaveKeys.h"
#include "vocab/Scenes.h"
#include "vocab/Tags.h"

namespace {
constexpr float kRadius = 0.3f;          // the character's capsule
constexpr float kHalfWall = 0.06f;       // half a wall panel's thickness
constexpr float kWallOffset = 1.25f;     // from a cell's centre
constexpr float kSinkTolerance = 0.03f;  // what contact resolution may leave
constexpr float kCellSize = 2.5f;

// How far the character's capsule reaches into the nearest standing wall of its cell
// (negative: the gap left to it).
float sinking(const Maze& maze, glm::vec3 p) {
    int c = static_cast<int>(std::lround(p.x / kCellSize));
    int r = static_cast<int>(std::lround(-p.z / kCellSize));
    if (r < 0 || c < 0 || r >= maze.rows() || c >= maze.columns()) return -kCellSize;
    const MazeCell& cell = maze.cells()[static_cast<size_t>(r)][static_cast<size_t>(c)];
    float dx = p.x - kCellSize * static_cast<float>(c);
    float dz = p.z + kCellSize * static_cast<float>(r);
    const float free = kWallOffset - kHalfWall - kRadius;
    float worst = -kCellSize;
    auto standing = [](const Ref<GameObject>& w) { return w && !w->isDestroyMarked(); };
    if (standing(cell.RightWall)) worst = std::max(worst, dx - free);
    if (standing(cell.LeftWall)) worst = std::max(worst, -dx - free);
    if (standing(cell.UpWall)) worst = std::max(worst, dz - free);
    if (standing(cell.DownWall)) worst = std::max(worst, -dz - free);
    return worst;
}
}  // namespace

// Walking the real level with the stick pushed forward and swung from side to side, at every
// frame time up to the 1/3 s clamp and at the fastest speed the shop sells, the character
// walks into walls but never sinks into one (and so never passes one).
TEST(WallsHold, AtEveryFrameTimeAndSpeed) {
    for (float speed : {2.0f, 4.2f}) {
        for (float dt : {0.02f, 0.1f, 0.2f, 1.0f / 3.0f}) {
            SCOPED_TRACE("speed " + std::to_string(speed) + " dt " + std::to_string(dt));
            GameRun game;
            Prefs::setInt(savekey::kLevelnow, 6);
            Scene& scene = game.open(scene::kMazeLevel, 11);
            game.frames(1);
            for (GameObject* m : scene.findGameObjectsWithTag(tag::kDummie)) scene.destroy(*m);
            Maze& maze = *scene.findObjectOfType<Maze>();
            maze.clickPlayminiMap();
            maze.timePlay = 1e6f;
            Joystick& stick = *scene.findObjectOfType<Joystick>(true);  // shown from the next frame
            GameObject& player = *scene.findWithTag(tag::kPlayer);
            game.frames(2);
            Prefs::setFloat(savekey::kMinspeed, speed);
            float worst = -kCellSize;
            int frames = static_cast<int>(40.0f / dt);
            for (int i = 0; i < frames; ++i) {
                float t = static_cast<float>(i) * dt;
                stick.setInjected(glm::vec2(std::sin(t * 0.9f) * 0.8f, 1.0f));
                game.frames(1, dt);
                worst = std::max(worst, sinking(maze, player.transform().position()));
            }
            EXPECT_LT(worst, kSinkTolerance);
            EXPECT_GT(worst, -0.05f) << "it walked into walls";
        }
    }
}
