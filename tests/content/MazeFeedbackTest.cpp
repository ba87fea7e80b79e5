#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "level/Maze.h"
#include "platform/render/Camera.h"
#include "platform/render/LightFlashes.h"
#include "platform/render/Particles.h"
#include "platform/render/ScreenEffects.h"
#include "player/CameraClearance.h"
#include "tests/weapons/MazeCorridor.h"
#include "visuals/HitFlinch.h"
#include "weapons/ShootingRaycats.h"
#include "weapons/SwitchGun.h"

// The real maze level rendered offscreen at 640 x 360, played in the straight corridor: what
// a player sees when shooting, hitting, killing, blasting and being hurt. $MAZE_TEST_SHOTS
// names a folder for the pictures (default: none).
namespace {
using mazecontent::MonsterKind;

struct Region {
    float x0, y0, x1, y1;  // fractions of the picture
};

// Mean of a channel mix over a region: red's lead over the other two, or brightness.
float meanOf(const Image& img, Region r, bool redLead) {
    double sum = 0.0;
    long n = 0;
    for (int y = static_cast<int>(r.y0 * img.height); y < static_cast<int>(r.y1 * img.height);
         ++y) {
        for (int x = static_cast<int>(r.x0 * img.width); x < static_cast<int>(r.x1 * img.width);
             ++x) {
            const std::uint8_t* p = img.pixel(x, y);
            sum +=
                redLead ? p[0] - 0.5 * (p[1] + p[2]) : 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
            ++n;
        }
    }
    return n ? static_cast<float>(sum / n) : 0.0f;
}

// A hot glow (a flash, sparks, a tracer, fire): bright and warm.
bool hot(const std::uint8_t* p) {
    return p[0] > 200 && p[1] > 120 && p[0] > p[2] + 60;
}

// Pixels of a region hot in the picture; with before given, only those that were not hot
// there (the hero's orange hair is hot in both).
int hotPixels(const Image& img, Region r, const Image* before = nullptr) {
    int n = 0;
    for (int y = static_cast<int>(r.y0 * img.height); y < static_cast<int>(r.y1 * img.height);
         ++y) {
        for (int x = static_cast<int>(r.x0 * img.width); x < static_cast<int>(r.x1 * img.width);
             ++x) {
            if (hot(img.pixel(x, y)) && !(before && hot(before->pixel(x, y)))) ++n;
        }
    }
    return n;
}

// Pixels newly hot within a few pixels of the middle of the line from a to b (screen pixels):
// neither end, where a flash or the target is.
int hotAlong(const Image& img, const Image& before, glm::vec2 a, glm::vec2 b) {
    int n = 0;
    const glm::vec2 d = b - a;
    const float length2 = std::max(glm::dot(d, d), 1.0f);
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const glm::vec2 p(x, y);
            const float t = glm::dot(p - a, d) / length2;
            if (t < 0.25f || t > 0.85f || glm::length(p - (a + d * t)) > 5.0f) continue;
            if (hot(img.pixel(x, y)) && !hot(before.pixel(x, y))) ++n;
        }
    }
    return n;
}

// The screen's edges left of the joystick's and right of the buttons' columns, where only
// the maze (and a vignette) shows.
const Region kLeftRim{0.0f, 0.3f, 0.05f, 0.58f};
const Region kRightRim{0.96f, 0.38f, 1.0f, 0.62f};
const Region kPlayArea{0.25f, 0.2f, 0.75f, 0.85f};

struct Played {
    Corridor level{window()};
    Maze& maze = *level.scene->findObjectOfType<Maze>();

    static WindowConfig window() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowConfig c;
        c.width = 640;
        c.height = 360;
        c.vsync = false;
        c.title = "feedback test";
        return c;
    }
    bool rendered() { return !level.game.runtime().render().isHeadless(); }
    Played() {
        if (!rendered()) return;
        maze.clickPlayminiMap();
        level.engine.runFrames(30, 0.02f);  // the follow camera settles behind the hero
    }
    // Runs one frame and returns its picture; saved as NAME.png under $MAZE_TEST_SHOTS.
    Image frame(const std::string& name = "") {
        RenderModule& render = level.game.runtime().render();
        render.captureNextFrame();
        level.engine.frame(0.02f);
        Image img = *render.lastCapture();
        const char* dir = std::getenv("MAZE_TEST_SHOTS");
        if (dir && *dir && !name.empty())
            RenderModule::writePng(img, std::string(dir) + "/" + name + ".png");
        return img;
    }
    // Holds the fire button down for one frame and returns that frame's picture.
    Image fire(const std::string& name = "") {
        level.fire->Pressed = true;
        Image img = frame(name);
        level.fire->Pressed = false;
        return img;
    }
    glm::vec2 onScreen(const glm::vec3& world) {
        glm::vec3 p = Camera::main()->worldToScreenPoint(world);
        return {p.x, p.y};
    }
};

#define SKIP_WITHOUT_RENDERING(played) \
    if (!(played).rendered()) GTEST_SKIP() << "no offscreen GL here"
}  // namespace

// A pistol shot at a monster: the frame after it shows the muzzle's hot flash and light and a
// tracer flying out; the monster flashes white and is knocked back. The shot that kills it
// leaves a burst of its colour where it stood.
TEST(MazeFeedback, AShotFlashesHitsAndKills) {
    Played play;
    SKIP_WITHOUT_RENDERING(play);
    EnemyControl& zombie = play.level.place(MonsterKind::Zombie, 5.5f);
    const GameObject& muzzle =
        *play.level.scene->findObjectOfType<ShootingRaycats>()->muzzelSpawn.get();
    const Image before = play.frame("before-shot");
    const glm::vec2 m = play.onScreen(muzzle.transform().position()) / glm::vec2(640, 360);
    const Region atMuzzle{m.x - 0.06f, m.y - 0.1f, m.x + 0.06f, m.y + 0.1f};
    const Image after = play.fire("shot");
    EXPECT_GT(hotPixels(after, atMuzzle, &before), 40)
        << "no muzzle flash in the frame of the shot";
    EXPECT_FALSE(LightFlashes::of(*play.level.scene).live().empty()) << "no muzzle light";
    const HitFlinch& flinch = *zombie.gameObject().getComponent<HitFlinch>();
    EXPECT_TRUE(flinch.flashing());
    EXPECT_GT(flinch.tilt(), 5.0f);
    // Over the next frames the tracer flies along the line from the muzzle up to the monster.
    const glm::vec2 z = play.onScreen(zombie.transform().position() + glm::vec3(0, 1, 0));
    int streak = 0;
    for (int i = 0; i < 5; ++i)
        streak += hotAlong(play.frame(i == 1 ? "tracer" : ""), before, m * glm::vec2(640, 360), z);
    EXPECT_GT(streak, 6) << "no tracer";

    play.level.engine.runFrames(40, 0.02f);  // the flinch is over, the pistol ready
    EXPECT_FALSE(flinch.flashing());
    const glm::vec3 stood = zombie.transform().position() + glm::vec3(0, zombie.burstHeight, 0);
    const glm::vec2 at = play.onScreen(stood) / glm::vec2(640, 360);
    const Region around{at.x - 0.12f, at.y - 0.2f, at.x + 0.12f, at.y + 0.2f};
    const Image alive = play.frame();
    zombie.TakeDamage(zombie.currentHealth() - 1.0f);
    play.fire();
    play.frame();
    const Image died = play.frame("death");  // the monster gone, its burst spreading
    EXPECT_TRUE(play.level.scene->findGameObjectsWithTag(tag::kDummie).empty());
    EXPECT_GT(meanOf(died, around, false), meanOf(alive, around, false) + 10.0f)
        << "no burst where the monster stood";
}

// A shot into a wall throws sparks off it, out of its face and falling.
TEST(MazeFeedback, AWallShotSparks) {
    Played play;
    SKIP_WITHOUT_RENDERING(play);
    play.fire();
    int falling = 0;
    for (const Particles::Particle& p : Particles::of(*play.level.scene).live())
        if (p.gravity > 0.0f) ++falling;
    EXPECT_GE(falling, 8);
}

// A launcher's blast: a flat ring of fire races out along the floor and the frame glows.
TEST(MazeFeedback, ABlastShowsAShockwave) {
    Played play;
    SKIP_WITHOUT_RENDERING(play);
    Prefs::setInt(savekey::kDanbapchuoi, 3);
    play.level.scene->findObjectOfType<SwitchGun>()->sungbapchuoi();
    play.level.place(MonsterKind::Slime, 5.0f);
    play.level.engine.runFrames(80, 0.02f);  // the launcher's first cooldown
    const Image before = play.frame();
    play.fire();
    play.level.engine.runFrames(4, 0.02f);
    const Image blast = play.frame("blast");
    EXPECT_EQ(Prefs::getInt(savekey::kDanbapchuoi), 2) << "the blast did not go off";
    int ring = 0;
    for (const Particles::Particle& p : Particles::of(*play.level.scene).live())
        if (p.velocity.y == 0.0f && p.gravity == 0.0f && glm::length(p.velocity) > 1.0f) ++ring;
    EXPECT_GE(ring, 40) << "no ring racing out";
    EXPECT_GT(hotPixels(blast, kPlayArea, &before), 500);
}

// A monster's blow reddens the screen's rim and shakes the view; low health makes the rim
// beat.
TEST(MazeFeedback, HurtShowsARedRimAndLowHealthBeats) {
    Played play;
    SKIP_WITHOUT_RENDERING(play);
    const Image calm = play.frame("calm");
    const float health = play.maze.health;
    play.level.place(MonsterKind::Zombie, 1.0f);
    for (int i = 0; i < 250 && play.maze.health >= health; ++i) play.level.engine.frame(0.02f);
    ASSERT_LT(play.maze.health, health) << "the monster never struck";
    const Image hurt = play.frame("hurt");
    for (Region rim : {kLeftRim, kRightRim})
        EXPECT_GT(meanOf(hurt, rim, true), meanOf(calm, rim, true) + 25.0f);
    EXPECT_GT(play.level.scene->findObjectOfType<CameraClearance>()->shaking(), 0.0f);

    for (GameObject* m : play.level.scene->findGameObjectsWithTag(tag::kDummie))
        play.level.scene->destroy(*m);
    play.maze.health = play.maze.fullHealth() * 0.1f;
    float least = 1.0f, most = 0.0f;
    for (int i = 0; i < 100; ++i) {
        play.level.engine.frame(0.02f);
        const float v = ScreenEffects::of(*play.level.scene).vignette;
        if (i < 40) continue;  // the blow's red has faded
        least = std::min(least, v);
        most = std::max(most, v);
    }
    EXPECT_GT(most, 0.3f);
    EXPECT_LT(least, 0.1f);
}
