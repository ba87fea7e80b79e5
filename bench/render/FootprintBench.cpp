// The game's process against the bare probe (bench/probe): resident memory after a number
// of rendered frames of level 48 with no wait for the GPU (what every offscreen run and
// screenshot does), at its largest and late in the run, and the time from start to the first
// frame of the menu. Each runs the real binaries as child processes. Start-up is measured in a
// window when $DISPLAY names an X server (run under xvfb-run), offscreen otherwise.
//
// Start-up: each child is timed from just before it is spawned to the moment it says, on a
// pipe given with --ready-fd (the probe: its second argument), that its first frame has been
// presented, the buffer swap done. The time to its exit after that one frame is kept as a
// second figure, so closing the sound device, the GL context and the save shows too.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {
struct ChildRun {
    double wallMs = 0.0;
    double peakMiB = 0.0;         // resident set at its largest
    double lateMiB = 0.0;         // resident set three quarters of the way through the run
    std::vector<double> markMiB;  // resident set as each mark file appeared (0: never)
    int status = -1;
};

double residentMiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    }
    return 0.0;
}

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

pid_t spawn(std::vector<std::string> args, bool offscreen) {
    pid_t pid = fork();
    if (pid == 0) {
        if (offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// marks: files the child writes as it runs (its script's reports); the resident set is taken
// when each first shows.
ChildRun runChild(std::vector<std::string> args, bool offscreen,
                  const std::vector<std::string>& marks = {}) {
    auto start = std::chrono::steady_clock::now();
    pid_t pid = spawn(std::move(args), offscreen);
    ChildRun r;
    r.markMiB.assign(marks.size(), 0.0);
    rusage usage{};
    // The resident set sampled every 10 ms while the child runs.
    std::vector<double> samples;
    while (wait4(pid, &r.status, WNOHANG, &usage) == 0) {
        samples.push_back(residentMiB(pid));
        for (size_t i = 0; i < marks.size(); ++i) {
            if (r.markMiB[i] == 0.0 && std::filesystem::exists(marks[i]))
                r.markMiB[i] = residentMiB(pid);
        }
        usleep(10'000);
    }
    if (!samples.empty()) r.lateMiB = samples[samples.size() * 3 / 4];
    r.wallMs = msSince(start);
    r.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    return r;
}

struct StartRun {
    double firstFrameMs = -1.0;  // spawn to the first frame presented (-1: never said)
    double exitMs = 0.0;         // spawn to the exit after that frame
    int status = -1;
};

// Runs args plus the write end of a pipe (appended by readyArg), waiting on the pipe for the
// first frame (60 s at most) and then for the exit.
StartRun timeStart(std::vector<std::string> args, bool offscreen,
                   const std::function<void(std::vector<std::string>&, int)>& readyArg) {
    StartRun r;
    int fds[2];
    if (pipe(fds) != 0) return r;
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);  // the child gets the write end only
    readyArg(args, fds[1]);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = spawn(std::move(args), offscreen);
    close(fds[1]);
    pollfd ready{fds[0], POLLIN, 0};
    char line[32];
    if (pid > 0 && poll(&ready, 1, 60'000) == 1 && read(fds[0], line, sizeof line) > 0)
        r.firstFrameMs = msSince(start);
    close(fds[0]);
    if (pid > 0 && waitpid(pid, &r.status, 0) == pid) r.exitMs = msSince(start);
    return r;
}

std::string tempFile(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("maze-footprint-" + std::to_string(getpid()) + "-" + name))
        .string();
}

// range(0): frames of play rendered offscreen.
void BM_ResidentMemoryLevel48(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    std::string script = tempFile("play.txt"), save = tempFile("save.db");
    std::ofstream(script) << "frames 3\ntap clickPlayminiMap\nframes " << frames << "\nquit\n";
    ChildRun game, probe;
    for (auto _ : state) {
        std::filesystem::remove(save);
        game = runChild({MAZE_BINARY, "--scene", "MazeLevel", "--level", "48", "--seed", "1",
                         "--save", save, "--script", script, "--quiet"},
                        true);
        probe = runChild({MAZE_PROBE, std::to_string(frames + 3)}, true);
    }
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(save + suffix);
    std::filesystem::remove(script);
    if (game.status != 0 || probe.status != 0) state.SkipWithError("a child process failed");
    state.counters["gameMiB"] = game.peakMiB;
    state.counters["probeMiB"] = probe.peakMiB;
    state.counters["xProbe"] = probe.peakMiB > 0 ? game.peakMiB / probe.peakMiB : 0.0;
    // Late in the run, in play: what stays resident once the level's first frames are out.
    state.counters["gameLateMiB"] = game.lateMiB;
    state.counters["probeLateMiB"] = probe.lateMiB;
    state.counters["xProbeLate"] = probe.lateMiB > 0 ? game.lateMiB / probe.lateMiB : 0.0;
}
BENCHMARK(BM_ResidentMemoryLevel48)
    ->Arg(100)
    ->Arg(300)
    ->Arg(600)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Start to the first frame of the menu on a new save, median of five runs taken in turn with
// a bare window's (gameMs, bareWindowMs, xBare); and start to the exit after that one frame
// (gameExitMs, bareWindowExitMs, xBareExit).
void BM_StartToFirstMenuFrame(benchmark::State& state) {
    const bool windowed = std::getenv("DISPLAY") != nullptr;
    std::string save = tempFile("start.db");
    std::vector<double> game, probe, gameExit, probeExit;
    bool failed = false;
    auto gameReady = [](std::vector<std::string>& a, int fd) {
        a.insert(a.end(), {"--ready-fd", std::to_string(fd)});
    };
    auto probeReady = [](std::vector<std::string>& a, int fd) { a.push_back(std::to_string(fd)); };
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) {
            std::filesystem::remove(save);
            StartRun g = timeStart({MAZE_BINARY, "--frames", "1", "--save", save, "--quiet"},
                                   !windowed, gameReady);
            StartRun p = timeStart({MAZE_PROBE, "1"}, !windowed, probeReady);
            failed = failed || g.status != 0 || p.status != 0 || g.firstFrameMs < 0 ||
                     p.firstFrameMs < 0;
            game.push_back(g.firstFrameMs);
            probe.push_back(p.firstFrameMs);
            gameExit.push_back(g.exitMs);
            probeExit.push_back(p.exitMs);
        }
    }
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(save + suffix);
    if (failed) state.SkipWithError("a child process failed or never showed a frame");
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    state.counters["gameMs"] = median(game);
    state.counters["bareWindowMs"] = median(probe);
    state.counters["xBare"] = ratio(median(game), median(probe));
    state.counters["gameExitMs"] = median(gameExit);
    state.counters["bareWindowExitMs"] = median(probeExit);
    state.counters["xBareExit"] = ratio(median(gameExit), median(probeExit));
    state.counters["windowed"] = windowed ? 1 : 0;
}
BENCHMARK(BM_StartToFirstMenuFrame)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the menu to level 48 and back, range(0) times, through the game's own buttons (PLAY,
// the map's PLAY, 100 frames of play, the pause card's HOME), rendered offscreen: the
// resident set at the first menu and at the menu after each level (firstMenuMiB,
// menuAfterMiB: after the last; xFirstMenu: their ratio), each taken 60 frames into the menu,
// and at its largest.
void BM_ResidentMemoryMenuAfterLevel(benchmark::State& state) {
    const int visits = static_cast<int>(state.range(0));
    std::string script = tempFile("loop.txt"), save = tempFile("loop.db");
    std::vector<std::string> marks;
    for (int i = 0; i <= visits; ++i) marks.push_back(tempFile("menu" + std::to_string(i)));
    {
        std::ofstream out(script);
        out << "set landau int 1\nset heart int 3\nset lvcaonhat int 48\nframes 60\nreport "
            << marks[0] << "\n";
        for (int i = 1; i <= visits; ++i) {
            out << "tap choitudau\nloaded\nframes 3\ntap clickPlayminiMap\nframes 100\n"
                << "tap pauseGame\nframes 2\ntap pauseHome\nframes 60\nreport " << marks[i] << "\n";
        }
        out << "frames 30\nquit\n";
    }
    ChildRun game;
    for (auto _ : state) {
        std::filesystem::remove(save);
        for (const auto& m : marks) std::filesystem::remove(m);
        game = runChild({MAZE_BINARY, "--save", save, "--script", script, "--quiet"}, true, marks);
    }
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(save + suffix);
    for (const auto& m : marks) std::filesystem::remove(m);
    std::filesystem::remove(script);
    if (game.status != 0) state.SkipWithError("the game failed");
    const double first = game.markMiB.front(), after = game.markMiB.back();
    if (first == 0.0 || after == 0.0) state.SkipWithError("the menu was not reached");
    state.counters["firstMenuMiB"] = first;
    state.counters["menuAfterMiB"] = after;
    state.counters["xFirstMenu"] = first > 0.0 ? after / first : 0.0;
    state.counters["peakMiB"] = game.peakMiB;
}
BENCHMARK(BM_ResidentMemoryMenuAfterLevel)
    ->Arg(1)
    ->Arg(3)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
}  // namespace
