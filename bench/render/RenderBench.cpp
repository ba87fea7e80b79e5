// Rendered frames of the real maze level at 1280 x 720 offscreen, each timed with glFinish,
// next to the bare figure of the same run: 2,205 lit boxes of one mesh and material in view
// at once. Each maze benchmark measures the bare draw just before and just after itself and
// reports both medians and their ratio ("xBare"), so a loaded machine shifts both alike.
//
// A frame of play runs the game's own runtime (window, interface, audio, the store's commit),
// the level's monsters and physics included. One more frame, with RenderSettings::countShading,
// gives how often each pixel the opaque pieces cover was shaded. $MAZE_BENCH_SHOTS names a folder
// for one picture of each case (default: none).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "bench/support/BenchLevel.h"
#include "level/Maze.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Joystick.h"

namespace {
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kBareFrames = 60;

WindowConfig benchWindow() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowConfig c;
    c.width = 1280;
    c.height = 720;
    c.vsync = false;
    c.title = "render bench";
    return c;
}

// The value a share of the way up the sorted list (0.5: the median).
double quantileOf(std::vector<double> v, double share) {
    if (v.empty()) return 0.0;
    auto at = v.begin() + static_cast<long>(static_cast<double>(v.size() - 1) * share);
    std::nth_element(v.begin(), at, v.end());
    return *at;
}

double medianOf(std::vector<double> v) {
    return quantileOf(std::move(v), 0.5);
}

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Wall time of frames and the GPU's work for them, and the processor time all threads
// spent (the software rasteriser's threads included), in milliseconds per frame.
struct FrameTimes {
    std::vector<double> wall;
    double cpuStart = processCpuMs();
    double cpuPerFrame() const {
        return wall.empty() ? 0.0 : (processCpuMs() - cpuStart) / static_cast<double>(wall.size());
    }
};

double timedFrame(Engine& engine, RenderModule& render) {
    auto start = std::chrono::steady_clock::now();
    engine.frame(kFrameTime);
    render.finishGpu();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void buildBoxes(Scene& s) {
    RenderSettings::of(s).keepStillPicture = false;  // drawn in every frame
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
}

struct Figure {
    double wallMs = 0.0;  // median
    double cpuMs = 0.0;   // mean, all threads
    // The tenth percentile. On two cores the frames come in two kinds: those in which the
    // software rasteriser's two threads run side by side, and those in which the system
    // leaves both on one core while the other idles (up to about twice as long); the fast
    // ones show the work itself.
    double fastMs = 0.0;
};

Figure figureOf(const FrameTimes& t) {
    return {medianOf(t.wall), t.cpuPerFrame(), quantileOf(t.wall, 0.1)};
}

// The bare draw's figure, measured now (zero without offscreen GL).
Figure bareFigure() {
    Engine engine;
    engine.scenes().registerScene("Boxes", 0, buildBoxes);
    engine.scenes().openNow("Boxes");
    RenderModule render(benchWindow());
    if (render.isHeadless()) return {};
    engine.addModule(render);
    for (int i = 0; i < 5; ++i) timedFrame(engine, render);
    FrameTimes t;
    for (int i = 0; i < kBareFrames; ++i) t.wall.push_back(timedFrame(engine, render));
    Figure f = figureOf(t);
    engine.removeModule(render);
    return f;
}

void shoot(RenderModule& render, const std::string& name) {
    const char* dir = std::getenv("MAZE_BENCH_SHOTS");
    if (dir && *dir) render.requestScreenshot(std::string(dir) + "/" + name + ".png");
}

void BM_RenderInstancedBoxes(benchmark::State& state) {
    Engine engine;
    engine.scenes().registerScene("Boxes", 0, buildBoxes);
    engine.scenes().openNow("Boxes");
    RenderModule render(benchWindow());
    if (render.isHeadless()) {
        state.SkipWithError("no offscreen GL");
        return;
    }
    engine.addModule(render);
    shoot(render, "bare");
    timedFrame(engine, render);
    for (auto _ : state) timedFrame(engine, render);
    state.counters["drawCalls"] = render.stats().drawCalls;
    state.counters["instancesDrawn"] = render.stats().instances;
    engine.removeModule(render);
}
BENCHMARK(BM_RenderInstancedBoxes)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// How the level is shown: the preview (the overview camera over the whole maze), play with the
// hero standing at the entrance (the follow camera in the dark), or play with the hero walking
// and turning in every frame (pushing the stick forward and a little right: it circles, and
// turns on where a wall stops it), so the follow camera never rests.
enum class Show { Play, Preview, Moving };

void renderMazeLevel(benchmark::State& state, int level, Show show) {
    const bool preview = show == Show::Preview;
    Figure bareBefore = bareFigure();
    Figure maze;
    RenderStats stats;
    long shaded = 0, covered = 0;
    {
        BenchLevel l(level, benchWindow());
        RenderModule& render = l.runtime().render();
        if (render.isHeadless()) {
            state.SkipWithError("no offscreen GL");
            return;
        }
        l.open();
        Engine& engine = l.engine();
        if (!preview) l.find<Maze>().clickPlayminiMap();
        if (show == Show::Moving) l.find<Joystick>().setInjected(glm::vec2(0.3f, 1.0f));
        for (int i = 0; i < 5; ++i) timedFrame(engine, render);
        shoot(render, "level" + std::to_string(level) +
                          (preview                ? "-preview"
                           : show == Show::Moving ? "-moving"
                                                  : "-play"));
        FrameTimes t;
        for (auto _ : state) t.wall.push_back(timedFrame(engine, render));
        maze = figureOf(t);
        stats = render.stats();
        // One frame more, counted: how often each covered pixel was shaded.
        RenderSettings::of(l.scene()).countShading = true;
        engine.frame(kFrameTime);
        shaded = render.stats().shadedFragments;
        covered = render.stats().coveredPixels;
    }
    Figure bareAfter = bareFigure();
    double bare = (bareBefore.wallMs + bareAfter.wallMs) * 0.5;
    double bareCpu = (bareBefore.cpuMs + bareAfter.cpuMs) * 0.5;
    double bareFast = (bareBefore.fastMs + bareAfter.fastMs) * 0.5;
    state.counters["ms"] = maze.wallMs;
    state.counters["bareMs"] = bare;
    state.counters["xBare"] = bare > 0.0 ? maze.wallMs / bare : 0.0;
    // Processor time over all threads: steadier than wall time on a loaded machine.
    state.counters["cpuMs"] = maze.cpuMs;
    state.counters["xBareCpu"] = bareCpu > 0.0 ? maze.cpuMs / bareCpu : 0.0;
    state.counters["fastMs"] = maze.fastMs;
    state.counters["xBareFast"] = bareFast > 0.0 ? maze.fastMs / bareFast : 0.0;
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["instancesDrawn"] = stats.instances;
    state.counters["coarserInstances"] = stats.coarserInstances;  // drawn with a coarser mesh
    state.counters["shadowDraws"] = stats.shadowDraws;  // last frame's: none while the map holds
    // Last frame's: 1 when what stands still came from the kept picture.
    state.counters["stillCopies"] = stats.stillCopies;
    // Opaque fragments shaded per pixel they cover (1: nothing hidden was shaded), and the
    // share of the screen they cover.
    state.counters["shadedPerCovered"] =
        covered ? static_cast<double>(shaded) / static_cast<double>(covered) : 0.0;
    state.counters["coveredShare"] = static_cast<double>(covered) / (1280.0 * 720.0);
    state.counters["lightsPerDraw"] =
        stats.drawCalls ? static_cast<double>(stats.pointLightsBound) / stats.drawCalls : 0.0;
}

// range(0): the level; range(1): 1 for the preview, 0 for play with the hero standing.
void BM_RenderMazeLevel(benchmark::State& state) {
    renderMazeLevel(state, static_cast<int>(state.range(0)),
                    state.range(1) != 0 ? Show::Preview : Show::Play);
}
BENCHMARK(BM_RenderMazeLevel)
    ->ArgsProduct({{1, 24, 48}, {0, 1}})
    ->ArgNames({"level", "preview"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

// Play with the hero walking and turning in every frame; range(0): the level.
void BM_RenderMazeLevelMoving(benchmark::State& state) {
    renderMazeLevel(state, static_cast<int>(state.range(0)), Show::Moving);
}
BENCHMARK(BM_RenderMazeLevelMoving)
    ->Arg(1)
    ->Arg(24)
    ->Arg(48)
    ->ArgName("level")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();
}  // namespace
