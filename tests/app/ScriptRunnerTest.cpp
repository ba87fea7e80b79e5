/*
 * Runs play scripts through ScriptRunner in a small UI scene and checks what they did to the
 * buttons, the input, the save and the report. ScriptWorld joins the parts: a UiWorld with the
 * test scene, a store in a temp folder of its own, and the runner as an engine module, so a loaded
 * script advances as the test runs frames. The outcome is then read from Counter, Prefs, the
 * report file, or the runner's error and exit code.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/Report.h"
#include "app/ScriptRunner.h"
#include "platform/core/Log.h"
#include "platform/core/StateReport.h"
#include "platform/store/Prefs.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Panel.h"
#include "tests/platform/ui/UiTestScene.h"
#include "tests/support/RunBinary.h"
#include "vocab/SaveKeys.h"

namespace fs = std::filesystem;

namespace {
// The scene's game state: what the buttons did, the stick and a key, as the report shows it.
struct Counter : Component {
    int count = 0;
    int holds = 0;
    bool space = false;
    Ref<Joystick> stick;
    void update() override { space = Input::getKey("Space"); }
    void reportState(StateReport& r) const override {
        auto& s = r.section("Counter");
        s.add("count", count);
        s.add("holds", holds);
        // The stick is dereferenced without a check, so buildScene must have set it before a
        // report is written.
        s.add("stick", stick->horizontal());
        s.add("space", space);
    }
};

// A canvas with a "count" button, a "hold" button, a joystick and a cover panel (hidden);
// tagged objects for the report.
void buildScene(Scene& scene) {
    GameObject& canvas = addCanvas(scene);
    Counter& counter = canvas.addComponent<Counter>();
    Ref<Counter> ref(counter);
    GameObject& count = addRect(scene, canvas, "Count", {0.5f, 0.5f}, {0, 0}, {200, 80});
    count.addComponent<Panel>();
    count.addComponent<Button>("count", [ref] { ++ref->count; });
    addRect(scene, canvas, "Hold", {1, 1}, {-150, -100}, {160, 80})
        .addComponent<Button>("hold", [ref] { ++ref->holds; });
    counter.stick =
        &addRect(scene, canvas, "Stick", {0, 1}, {200, -200}, {240, 240}).addComponent<Joystick>();
    // Stretched over the whole canvas and created after the buttons, so once active it covers the
    // centre of "Count" and a tap there is refused.
    GameObject& cover = scene.createObject("Cover", &canvas.transform());
    cover.addComponent<UiRect>().stretch();
    cover.addComponent<Panel>();
    cover.setActive(false);
    for (const char* tag : {"Enemy", "Enemy", "Player", "Enemy"}) {
        scene.createObject(tag).setTag(tag);
    }
    // Of the three enemies one is switched off, so a report that counts active objects only shows
    // "Enemy": 2.
    scene.findGameObjectsWithTag("Enemy").back()->setActive(false);
}

// One test scene with its own empty save and a runner. Prefs is global and points at this world's
// store, so two worlds alive at once share the store of the later one.
class ScriptWorld {
public:
    ScriptWorld() : ui_(buildScene) {
        static int counter = 0;
        // The process id keeps test processes running side by side apart, and the counter keeps
        // the worlds within one process apart, so no world finds another's save.
        dir_ = fs::temp_directory_path() /
               ("maze-script-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(dir_);
        store_ = std::make_unique<Store>((dir_ / "save.db").string());
        Prefs::setStore(store_.get());
        ui_.world().engine().addModule(runner_);
    }
    ~ScriptWorld() {
        // The order matters. The runner is destroyed before ui_, being declared after it, so the
        // engine must let go of it first. Prefs drops its pointer before the store is freed, and
        // the store is closed before its folder is deleted.
        ui_.world().engine().removeModule(runner_);
        Prefs::setStore(nullptr);
        store_.reset();
        // With an error code remove_all reports a failed delete instead of throwing, and a throw
        // from a destructor would end the test program.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::string write(const std::string& name, const std::string& text) const {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is handed on.
        std::ofstream(path(name)) << text;
        return path(name);
    }
    ScriptRunner& runner() { return runner_; }
    UiWorld& ui() { return ui_; }
    Counter& counter() { return *ui_.scene().findObjectOfType<Counter>(); }

private:
    fs::path dir_;
    std::unique_ptr<Store> store_;
    UiWorld ui_;
    ScriptRunner runner_;
};

}  // namespace

TEST(ScriptRunner, TapsButtonsDrivesInputAndWritesTheReport) {
    ScriptWorld w;
    std::string report = w.path("report.json");
    std::string script = w.write("play.txt",
                                 "# taps the counter twice and reports\n"
                                 "wait 0.1\n"
                                 "tap count\n"
                                 "tap count   # again\n"
                                 "\n"
                                 "press hold\n"
                                 "frames 3\n"
                                 "release hold\n"
                                 "joystick 0.5 0\n"
                                 "key Space down\n"
                                 "set gold int 25\n"
                                 "set speed float 1.5\n"
                                 "screenshot shots/hud.png\n"
                                 "frames 1\n"
                                 "report " +
                                     report +
                                     "\n"
                                     "quit\n");
    ASSERT_TRUE(w.runner().load(script));
    // Stands in for the renderer: it notes the path and the frame of each request. The request
    // comes at frame 12, and the "frames 1" after it puts the report at frame 13.
    std::vector<std::pair<std::string, long>> shots;
    w.runner().setScreenshot(
        [&](const std::string& path) { shots.emplace_back(path, Time::frameCount()); });
    // More frames than the script needs, so a runner that hangs fails the checks below instead of
    // blocking the test.
    w.ui().frames(100);

    EXPECT_TRUE(w.ui().world().engine().quitRequested());
    EXPECT_TRUE(w.runner().finished());
    EXPECT_EQ(w.runner().exitCode(), 0);
    EXPECT_EQ(w.counter().count, 2);
    EXPECT_EQ(w.counter().holds, 1);
    EXPECT_EQ(Prefs::getInt(savekey::kGold), 25);
    // 1.5 has an exact binary form, so comparing for equality holds.
    EXPECT_EQ(Prefs::getFloat("speed"), 1.5f);
    EXPECT_EQ(shots, (std::vector<std::pair<std::string, long>>{{"shots/hud.png", 12}}));
    // wait 0.1 s = 5 frames; each tap: down, up, a settling frame; the hold 3 frames; the
    // report at the start of frame 13.
    EXPECT_EQ(readFile(report),
              "{\"scene\": \"Test\", \"frame\": 13, \"timeScale\": 1, "
              "\"tags\": {\"Enemy\": 2, \"Player\": 1}, "
              "\"store\": {\"gold\": 25, \"speed\": 1.5}, "
              "\"state\": {\"Counter\": {\"count\": 2, \"holds\": 1, \"stick\": 0.5, "
              "\"space\": true}}}\n");
}

// Fingers are pointers of their own, at fractions of the screen: one holds the joystick
// pushed right while another taps the button in the middle.
TEST(ScriptRunner, TouchFingersReachWhateverIsUnderThemAtOnce) {
    // Finger 1 lands at 0.25 * 1280 = 320 and 0.5555556 * 720 = 400, the pad's centre, then moves
    // to 0.28125 * 1280 = 360. That is 40 of the 80 units to the rim, so the stick reads 0.5.
    // Finger 2 taps at (640, 360), the middle of "Count".
    ScriptWorld w;
    std::string report = w.path("report.json");
    // The stick's pad is centred at (320, 400) of the 1280 x 720 screen, 80 units to its rim.
    std::string script = w.write("touch.txt",
                                 "touch 1 down 0.25 0.5555556\n"
                                 "touch 1 move 0.28125 0.5555556\n"
                                 "touch 2 down 0.5 0.5\n"
                                 "frames 1\n"
                                 "touch 2 up 0.5 0.5\n"
                                 "frames 1\n"
                                 "report " +
                                     report +
                                     "\n"
                                     "touch 1 up 0.28125 0.5555556\n"
                                     "frames 1\n"
                                     "quit\n");
    ASSERT_TRUE(w.runner().load(script));
    w.ui().frames(20);
    EXPECT_EQ(w.runner().exitCode(), 0) << w.runner().error();
    // The report is written before finger 1 lifts, so it shows the stick still pushed along with
    // the tap already counted.
    EXPECT_NE(readFile(report).find("\"count\": 1, \"holds\": 0, \"stick\": 0.5,"),
              std::string::npos)
        << readFile(report);
    EXPECT_EQ(w.counter().stick->horizontal(), 0.0f);  // the finger lifted
    // Touch play stays on after both fingers have lifted.
    EXPECT_TRUE(Input::touchPlay());
}

// Each case gets a fresh world, so neither the save nor the count carries over. The script's first
// faulty line must give the exact error, and the same text must reach the log.
TEST(ScriptRunner, ErrorsNameTheLineStopTheRunAndExitWithStatus2) {
    struct Case {
        const char* script;
        const char* error;
        // Whether the cover panel is active; just the covered tap needs it.
        bool cover = false;
    };
    const Case cases[] = {
        // Found when the script loads: nothing runs.
        {"wait 1\njump 3\n", "bad.txt:2: unknown command 'jump'"},
        {"frames x\n", "bad.txt:1: 'frames' takes a frame count >= 0"},
        {"set gold int 2.5\n",
         "bad.txt:1: 'set' takes a key, int or float, and a value of that kind"},
        {"key Space sideways\n", "bad.txt:1: 'key' takes a key name and down or up"},
        {"quit now\n", "bad.txt:1: 'quit' takes no arguments"},
        {"loaded 0\n", "bad.txt:1: 'loaded' takes an optional number of seconds > 0"},
        {"touch 0 down 0.5 0.5\n",
         "bad.txt:1: 'touch' takes a finger 1..98, down, move or up, and X Y in 0..1"},
        {"touch 1 tap 0.5 0.5\n",
         "bad.txt:1: 'touch' takes a finger 1..98, down, move or up, and X Y in 0..1"},
        {"touch 1 down 1.5 0.5\n",
         "bad.txt:1: 'touch' takes a finger 1..98, down, move or up, and X Y in 0..1"},
        {"set levelnow float 5\n",
         "bad.txt:1: 'levelnow' is saved as an integer: write it with 'set levelnow int VALUE'"},
        {"set usedenpin int 5\n",
         "bad.txt:1: 'usedenpin' is saved as a float: write it with 'set usedenpin float VALUE'"},
        // Found when they run: the commands before them have run, those after do not.
        {"# header\n\nset gold int 3\ntap shop\nset gold int 5\n",
         "bad.txt:4: no active button bound to 'shop'"},
        {"set gold int 3\ntap count 4\nset gold int 5\n",
         "bad.txt:2: no active button bound to 'count' 4"},
        {"set gold int 3\nrelease hold\n", "bad.txt:2: the button bound to 'hold' is not pressed"},
        {"set gold int 3\ntouch 2 move 0.5 0.5\n", "bad.txt:2: finger 2 is not down"},
        {"set gold int 3\ntouch 4 down 0.9 0.1\ntouch 4 down 0.9 0.2\n",
         "bad.txt:3: finger 4 is already down"},
        {"set gold int 3\ntap count\n",
         "bad.txt:2: the button bound to 'count' is covered at its centre", true},
        {"set gold int 3\nscreenshot shot.png\n",
         "bad.txt:2: screenshots need the renderer (not running headless)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.script);
        ScriptWorld w;
        for (const auto& o : w.ui().scene().objects()) {
            if (o->name() == "Cover") o->setActive(k.cover);
        }
        // Set up before the load, so that errors logged while the script is being read are caught
        // too.
        LogCapture log;
        bool loaded = w.runner().load(w.write("bad.txt", k.script));
        std::string expected = w.path(k.error);  // the script's path, then the line
        // Frames run even after a failed load, because a script that never started must still end
        // in a quit request.
        w.ui().frames(20);
        EXPECT_EQ(w.runner().error(), expected);
        EXPECT_TRUE(log.contains(expected));
        EXPECT_EQ(w.runner().exitCode(), 2);
        EXPECT_TRUE(w.ui().world().engine().quitRequested());
        // A script refused at load has run nothing, so gold was never written and reads 0. Those
        // that fail while running all set it to 3 first; a 5 would mean that a command after the
        // error had run.
        EXPECT_EQ(Prefs::getInt(savekey::kGold), loaded ? 3 : 0);
        // No case gets a tap through: "tap count 4" matches no button, since "count" is bound
        // without a number, and the covered button is refused before it is pressed.
        EXPECT_EQ(w.counter().count, 0);
    }

    // A script that cannot be read has no line to name, so these errors carry the path alone. A
    // folder exists but holds no text, and gets its own message.
    ScriptWorld w;
    EXPECT_FALSE(w.runner().load(w.path("missing.txt")));
    EXPECT_EQ(w.runner().error(), w.path("missing.txt") + ": cannot read the script");
    EXPECT_EQ(w.runner().exitCode(), 2);
    ScriptWorld folder;
    fs::create_directory(folder.path("scripts"));
    EXPECT_FALSE(folder.runner().load(folder.path("scripts")));
    EXPECT_EQ(folder.runner().error(),
              folder.path("scripts") + ": cannot read the script: it is a folder");
    EXPECT_EQ(folder.runner().exitCode(), 2);
}

// "loaded" holds the script while a scene prepares on the loader's worker, however many frames
// that takes, and gives up with the line once its wall-clock limit has passed.
TEST(ScriptRunner, LoadedWaitsForTheSceneLoadWithinItsLimit) {
    for (bool finishes : {true, false}) {
        SCOPED_TRACE(finishes ? "the load finishes" : "the load hangs");
        ScriptWorld w;
        // Atomic because the loader's worker reads it while the test thread writes it. When the
        // load is to finish it starts true, and the worker leaves its loop at the first check.
        std::atomic<bool> release{finishes};
        SceneManager& scenes = w.ui().world().engine().scenes();
        scenes.registerScene(
            "Slow", 5, [](Scene& s) { s.createObject("slow"); },
            [&release](const std::function<void(float)>&) {
                while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            });
        ASSERT_TRUE(
            w.runner().load(w.write("load.txt", "set gold int 3\nloaded 0.2\nset gold int 5\n")));
        // Started before any frame runs, so the load is already under way when the script reaches
        // "loaded".
        ASSERT_TRUE(scenes.loadSceneAsync(5));
        // Waits on the outcome rather than for a fixed number of frames: the limit is in
        // wall-clock time, and test frames can pass much faster than 0.2 s.
        EXPECT_TRUE(
            w.ui().world().waitUntil([&] { return w.runner().failed() || w.runner().finished(); }));
        // 5 shows that the script went on past "loaded", 3 that it stopped there.
        EXPECT_EQ(Prefs::getInt(savekey::kGold), finishes ? 5 : 3);
        EXPECT_EQ(w.runner().error(),
                  finishes ? "" : w.path("load.txt:2: the scene load did not finish within 0.2 s"));
        // In the hanging case the worker is still in its loop and would never return without this.
        release = true;
    }
}
