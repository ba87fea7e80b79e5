// A frame of a 21 x 21 maze at 1280 x 720 offscreen, timed with glFinish: stone walls,
// tiled floors, posts, wall marks and wall lamps as instanced groups; a dark ambient, a
// flashlight (spot), a torch (point) near the player and forty wall lights (point).
// Writes one picture of the scene to $MAZE_BENCH_SHOT (default /tmp/maze_render_bench.png).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderSettings.h"
#include "vocab/Tags.h"

namespace {
constexpr int kCells = 21;
constexpr float kSize = 4.0f;  // cell width in world units
constexpr float kWallHeight = 3.0f;

// A perfect maze by depth-first carving. walls[r][c] holds the east (bit 0) and north
// (bit 1) walls of each cell; the outer south and west walls are always there.
std::vector<std::vector<int>> carve(unsigned seed) {
    std::vector<std::vector<int>> walls(kCells, std::vector<int>(kCells, 3));
    std::vector<std::vector<bool>> seen(kCells, std::vector<bool>(kCells, false));
    std::mt19937 rng(seed);
    std::vector<std::pair<int, int>> stack{{0, 0}};
    seen[0][0] = true;
    while (!stack.empty()) {
        auto [r, c] = stack.back();
        std::vector<std::pair<int, int>> next;
        const int dr[4] = {1, -1, 0, 0}, dc[4] = {0, 0, 1, -1};
        for (int d = 0; d < 4; ++d) {
            int nr = r + dr[d], nc = c + dc[d];
            if (nr >= 0 && nr < kCells && nc >= 0 && nc < kCells && !seen[nr][nc])
                next.push_back({nr, nc});
        }
        if (next.empty()) {
            stack.pop_back();
            continue;
        }
        auto [nr, nc] = next[std::uniform_int_distribution<size_t>(0, next.size() - 1)(rng)];
        if (nr > r) walls[r][c] &= ~2;
        if (nr < r) walls[nr][nc] &= ~2;
        if (nc > c) walls[r][c] &= ~1;
        if (nc < c) walls[nr][nc] &= ~1;
        seen[nr][nc] = true;
        stack.push_back({nr, nc});
    }
    return walls;
}

void piece(Scene& s, const char* name, const std::shared_ptr<const Mesh>& mesh, const Material& m,
           glm::vec3 p, float yaw = 0.0f) {
    GameObject& o = s.createObject(name);
    o.setTag(tag::kLevelPart);
    o.transform().setPosition(p);
    o.transform().setEulerAngles({0, yaw, 0});
    o.addComponent<MeshRenderer>(mesh, m);
}

void buildMaze(Scene& s, bool overview) {
    RenderSettings::of(s).ambientColor = glm::vec3(0.03f, 0.03f, 0.04f);
    Material stone;
    stone.texture = ProceduralTextures::stoneWall(256, 1);
    stone.uvTiling = {2.0f, 1.5f};
    Material floor;
    floor.texture = ProceduralTextures::floorTiles(256, 4, 2);
    Material post;
    post.color = {0.45f, 0.42f, 0.4f, 1.0f};
    post.texture = stone.texture;
    Material mark;
    mark.color = {0.25f, 0.3f, 0.35f, 1.0f};
    Material lamp;
    lamp.color = {0.2f, 0.15f, 0.05f, 1.0f};
    lamp.emission = {1.0f, 0.7f, 0.3f};

    auto wallX = Mesh::box({kSize, kWallHeight, 0.3f});
    auto tile = Mesh::plane(kSize, kSize);
    auto postMesh = Mesh::box({0.5f, kWallHeight + 0.2f, 0.5f});
    auto markMesh = Mesh::box({kSize * 0.5f, 0.4f, 0.05f});
    auto lampMesh = Mesh::box({0.25f, 0.25f, 0.25f});

    auto walls = carve(7);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u01(0.0f, 1.0f);
    int lights = 0;
    for (int r = 0; r < kCells; ++r) {
        for (int c = 0; c < kCells; ++c) {
            glm::vec3 centre(c * kSize, 0.0f, r * kSize);
            piece(s, "Floor", tile, floor, centre);
            auto wall = [&](glm::vec3 at, float yaw) {
                piece(s, "Wall", wallX, stone, at + glm::vec3(0, kWallHeight * 0.5f, 0), yaw);
                glm::vec3 side = yaw == 0.0f ? glm::vec3(0, 0, 0.18f) : glm::vec3(0.18f, 0, 0);
                piece(s, "Mark", markMesh, mark, at + glm::vec3(0, 1.2f, 0) - side, yaw);
                if (lights < 40 && u01(rng) < 0.08f) {
                    glm::vec3 lp = at + glm::vec3(0, 2.2f, 0) - side * 2.0f;
                    piece(s, "Lamp", lampMesh, lamp, lp);
                    GameObject& o = s.createObject("WallLight");
                    o.transform().setPosition(lp);
                    Light& l = o.addComponent<Light>(LightType::Point);
                    l.color = {1.0f, 0.75f, 0.45f};
                    l.range = 4.0f + 4.0f * u01(rng);
                    l.intensity = 0.6f + 0.9f * u01(rng);
                    ++lights;
                }
            };
            if (walls[r][c] & 1) wall(centre + glm::vec3(kSize * 0.5f, 0, 0), 90.0f);
            if (walls[r][c] & 2) wall(centre + glm::vec3(0, 0, kSize * 0.5f), 0.0f);
            if (c == 0) wall(centre - glm::vec3(kSize * 0.5f, 0, 0), 90.0f);
            if (r == 0) wall(centre - glm::vec3(0, 0, kSize * 0.5f), 0.0f);
        }
    }
    for (int r = 0; r <= kCells; ++r) {
        for (int c = 0; c <= kCells; ++c) {
            piece(s, "Post", postMesh, post,
                  glm::vec3((c - 0.5f) * kSize, kWallHeight * 0.5f, (r - 0.5f) * kSize));
        }
    }

    // The player stands in the fourth cell of the first row facing north into the maze.
    glm::vec3 player(3 * kSize, 0.0f, 1 * kSize);
    piece(s, "Player", Mesh::capsule(0.4f, 1.8f),
          Material{{0.8f, 0.7f, 0.6f, 1.0f}, nullptr, {}, {1, 1}}, player + glm::vec3(0, 0.9f, 0));
    GameObject& flash = s.createObject("Flashlight");
    flash.transform().setPosition(player + glm::vec3(0, 1.4f, 0.3f));
    flash.transform().lookAt(player + glm::vec3(0, 0.2f, 8.0f));
    Light& spot = flash.addComponent<Light>(LightType::Spot);
    spot.range = 18.0f;
    spot.spotAngle = 50.0f;
    spot.intensity = 2.0f;
    GameObject& torch = s.createObject("Torch");
    torch.transform().setPosition(player + glm::vec3(0.4f, 2.0f, -0.6f));
    Light& t = torch.addComponent<Light>(LightType::Point);
    t.range = 6.0f;
    t.intensity = 0.9f;
    t.color = {1.0f, 0.6f, 0.3f};

    GameObject& cam = s.createObject("FollowCamera");
    cam.setTag(tag::kMainCamera);
    cam.transform().setPosition(player + glm::vec3(0, 8.0f, -4.0f));
    cam.transform().lookAt(player + glm::vec3(0, 0.0f, 2.5f));
    cam.addComponent<Camera>().backgroundColor = {0, 0, 0, 1};
    if (overview) {
        GameObject& top = s.createObject("OverviewCamera");
        float mid = (kCells - 1) * kSize * 0.5f;
        top.transform().setPosition({mid, kSize * (kCells + 4), mid});
        top.transform().setEulerAngles({90, 0, 0});
        Camera& oc = top.addComponent<Camera>();
        oc.depth = 1.0f;
        oc.rect = {0.7f, 0.6f, 0.28f, 0.38f};
        oc.backgroundColor = {0.05f, 0.05f, 0.08f, 1.0f};
    }
}

WindowConfig benchWindow() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowConfig c;
    c.width = 1280;
    c.height = 720;
    c.vsync = false;
    c.title = "render bench";
    return c;
}

int countPieces(Scene& s) {
    int n = 0;
    for (const auto& o : s.objects()) n += o->getComponent<MeshRenderer>() ? 1 : 0;
    return n;
}

// range(0): 1 adds the overview camera in a corner (the preview's two views at once).
void BM_RenderMazeFrame(benchmark::State& state) {
    bool overview = state.range(0) != 0;
    Engine engine;
    engine.scenes().registerScene("Maze", 0, [overview](Scene& s) { buildMaze(s, overview); });
    engine.scenes().openNow("Maze");
    RenderModule render(benchWindow());
    if (render.isHeadless()) {
        state.SkipWithError("no offscreen GL");
        return;
    }
    engine.addModule(render);
    static bool shotTaken = false;
    if (!shotTaken) {
        const char* path = std::getenv("MAZE_BENCH_SHOT");
        render.requestScreenshot(path ? path : "/tmp/maze_render_bench.png");
        shotTaken = true;
    }
    engine.frame(1.0f / 60.0f);  // first frame uploads meshes, textures and instances
    render.finishGpu();
    for (auto _ : state) {
        engine.frame(1.0f / 60.0f);
        render.finishGpu();
    }
    const RenderStats& st = render.stats();
    state.counters["pieces"] = countPieces(*engine.scene());
    state.counters["drawCalls"] = st.drawCalls;
    state.counters["instancesDrawn"] = st.instances;
    state.counters["batches"] = st.batches;
    state.counters["lightsPerDraw"] =
        st.drawCalls ? static_cast<double>(st.pointLightsBound) / st.drawCalls : 0.0;
    engine.removeModule(render);
}
BENCHMARK(BM_RenderMazeFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The bare figure: 2,205 lit boxes of one mesh and material in view at once.
void BM_RenderInstancedBoxes(benchmark::State& state) {
    Engine engine;
    engine.scenes().registerScene("Boxes", 0, [](Scene& s) {
        auto box = Mesh::box();
        Material m;
        for (int i = 0; i < 2205; ++i) {
            GameObject& o = s.createObject("Box");
            o.transform().setPosition({(i % 49) * 1.5f, 0.0f, (i / 49) * 1.5f});
            o.addComponent<MeshRenderer>(box, m);
        }
        GameObject& sun = s.createObject("Sun");
        sun.transform().setEulerAngles({50, 30, 0});
        sun.addComponent<Light>(LightType::Directional);
        GameObject& cam = s.createObject("Camera");
        cam.transform().setPosition({36, 60, -20});
        cam.transform().lookAt({36, 0, 34});
        cam.addComponent<Camera>();
    });
    engine.scenes().openNow("Boxes");
    RenderModule render(benchWindow());
    if (render.isHeadless()) {
        state.SkipWithError("no offscreen GL");
        return;
    }
    engine.addModule(render);
    engine.frame(1.0f / 60.0f);
    render.finishGpu();
    for (auto _ : state) {
        engine.frame(1.0f / 60.0f);
        render.finishGpu();
    }
    state.counters["drawCalls"] = render.stats().drawCalls;
    state.counters["instancesDrawn"] = render.stats().instances;
    engine.removeModule(render);
}
BENCHMARK(BM_RenderInstancedBoxes)->Unit(benchmark::kMillisecond)->MinTime(2.0);
}  // namespace
