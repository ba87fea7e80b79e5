// Prints, as JSON on stdout, the navigation fixtures the browser tests hold the browser's
// navigation to: for a few of the game's own maze levels as the desktop carves them, the
// geometry the level hands its navigation mesh, routes from the player to cells across the
// maze and between cells, and the monsters nearest the player chasing it as it walks away,
// with the results of the desktop's navigation (NavProbe.h). The browser's own carving of a
// seed differs, which is why the mazes travel as geometry. A maze level builds its mesh from
// its grid's polygons (NavGrid), so each maze travels as those, and the largest also as the
// shapes every other scene builds from.
//   nav_fixture > fixtures.json
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "level/LevelRules.h"
#include "level/Maze.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavGrid.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavWorld.h"
#include "platform/store/Prefs.h"
#include "tests/support/GameRun.h"
#include "tests/web/nav/NavProbe.h"
#include "vocab/SaveKeys.h"
#include "vocab/Scenes.h"
#include "vocab/Tags.h"

namespace {
constexpr int kRoutesAcross = 6;  // from the player to cells spread over the maze
constexpr int kRoutesBetween = 4;
constexpr size_t kChasers = 6;
constexpr int kFrames = 250;  // five seconds of chase

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
    }
    return out + '"';
}

// The level as the game opens it: the maze, its mesh and its monsters in place.
NavProbeInput levelInput(int level, unsigned seed, bool fromGrid) {
    GameRun run;
    Prefs::setInt(savekey::kLevelnow, level);
    Scene& scene = run.open(scene::kMazeLevel, seed);
    run.frames(1);
    NavProbeInput in;
    NavSurface* surface = scene.findObjectsOfType<NavSurface>().at(0);
    in.settings = surface->settings;
    in.geometry = surface->collect();
    if (fromGrid) {
        const Maze* maze = scene.findObjectsOfType<Maze>().at(0);
        std::optional<NavGrid> grid = NavGrid::fromBoxes(
            NavGridLayout{glm::vec3(0.0f), maze->cellSize()}, in.geometry.boxes, in.settings);
        if (grid) in.polygons = grid->polygons(in.settings.agentRadius);
    }

    glm::vec3 player = scene.findWithTag(tag::kPlayer)->transform().position();
    std::vector<glm::vec3> floors;
    for (GameObject* f : scene.findGameObjectsWithTag(tag::kFloor))
        floors.push_back(f->transform().position());
    const size_t n = floors.size();
    for (int i = 1; i <= kRoutesAcross; ++i)
        in.routes.push_back({player, floors[n * static_cast<size_t>(i) / (kRoutesAcross + 1)]});
    for (size_t k = 0; k < kRoutesBetween; ++k)
        in.routes.push_back({floors[(7 * k + 1) % n], floors[(13 * k + 5) % n]});

    std::vector<NavAgent*> monsters = scene.findObjectsOfType<NavAgent>();
    auto away = [&](const NavAgent* a) { return glm::distance(a->transform().position(), player); };
    std::sort(monsters.begin(), monsters.end(),
              [&](const NavAgent* a, const NavAgent* b) { return away(a) < away(b); });
    monsters.resize(std::min(monsters.size(), kChasers));
    for (const NavAgent* m : monsters) {
        in.chasers.push_back({m->transform().position(), m->speed, m->acceleration, m->radius,
                              m->height, m->stoppingDistance});
    }
    // The player walks off toward the cell farthest from it, along the desktop's route on the
    // mesh the probe builds: the one from the shapes (the level's own comes from its grid).
    surface->buildNavMesh();
    glm::vec3 far = *std::max_element(floors.begin(), floors.end(), [&](auto& a, auto& b) {
        return glm::distance(a, player) < glm::distance(b, player);
    });
    in.walk = scene.system<NavWorld>().findPath(player, far);
    in.walkSpeed = 2.5f;
    in.frames = kFrames;
    return in;
}
}  // namespace

int main() {
    struct Fixture {
        int level;
        unsigned seed;
        bool fromGrid;
    };
    std::string out = "{\"mazes\":[";
    bool first = true;
    for (const Fixture& m : {Fixture{1, 11, true}, Fixture{20, 7, true}, Fixture{48, 3, true},
                             Fixture{48, 3, false}}) {
        NavProbeInput in = levelInput(m.level, m.seed, m.fromGrid);
        if (m.fromGrid && in.polygons.polygons.empty()) {
            std::fprintf(stderr, "nav_fixture: level %d's colliders make no grid\n", m.level);
            return 1;
        }
        const LevelRules rules = LevelRules::of(m.level);
        std::string name = "level " + std::to_string(m.level) + " (" +
                           std::to_string(rules.columns) + "x" + std::to_string(rules.rows) +
                           ", seed " + std::to_string(m.seed) + ")" +
                           (m.fromGrid ? " from its grid" : " from its shapes");
        out += std::string(first ? "" : ",") + "{\"name\":" + jsonString(name) +
               ",\"fromGrid\":" + (m.fromGrid ? "true" : "false") +
               ",\"input\":" + jsonString(navProbeText(in)) + ",\"desktop\":" + runNavProbe(in) +
               '}';
        first = false;
    }
    std::puts((out + "]}").c_str());
    return 0;
}
