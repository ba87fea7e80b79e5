#include "platform/render/RenderModule.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/EventInjector.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace {
std::vector<PointerInput> downsAndUps() {
    std::vector<PointerInput> out;
    for (const auto& e : Input::pointerEvents()) {
        if (e.phase != PointerPhase::Move) out.push_back(e);
    }
    return out;
}

RenderedWorld emptyWorld() {
    return RenderedWorld([](Scene& s) { addCamera(s, {0, 0, -5}, {0, 0, 0}, {0, 1, 0, 1}); });
}
}  // namespace

// Events pushed on SDL's queue reach Input through the window's pump at the next frame.
TEST(EventPump, KeysWheelAndControllerReachInputByName) {
    RenderedWorld r([](Scene&) {});
    SKIP_WITHOUT_GL(r);
    Input::reset();
    ASSERT_TRUE(EventInjector::key("W", true));
    EventInjector::key("LeftShift", true);
    EventInjector::key("Alpha2", true);
    EventInjector::wheel(1.0f);
    r.world.frames(1);
    EXPECT_TRUE(Input::getKey("W"));
    EXPECT_TRUE(Input::getKeyDown("LeftShift"));
    EXPECT_TRUE(Input::getKeyDown("Alpha2"));
    EXPECT_GT(Input::getAxis("Mouse ScrollWheel"), 0.0f);
    EXPECT_EQ(Input::getAxisRaw("Vertical"), 1.0f);

    EventInjector::key("W", false);
    EventInjector::key("UpArrow", true);
    r.world.frames(1);
    EXPECT_FALSE(Input::getKeyDown("LeftShift"));
    EXPECT_TRUE(Input::getKey("LeftShift"));
    EXPECT_TRUE(Input::getKeyUp("W"));
    EXPECT_EQ(Input::getAxisRaw("Vertical"), 1.0f);  // the arrow holds it
    EXPECT_EQ(Input::getAxis("Mouse ScrollWheel"), 0.0f);

    EventInjector::key("UpArrow", false);
    EventInjector::controllerAxis(0, -1.0f);   // stick left
    EventInjector::controllerAxis(1, -1.0f);   // stick up
    EventInjector::controllerButton(0, true);  // A
    r.world.frames(1);
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), -1.0f);
    EXPECT_NEAR(Input::getAxisRaw("Vertical"), 1.0f, 1e-3f);
    EXPECT_TRUE(Input::getButtonDown("Fire1"));
    Input::reset();
}

// The mouse is pointer 0, each finger its own pointer from 1 (in drawable pixels), and the
// mouse events SDL makes from touches are dropped.
TEST(EventPump, MouseAndEveryFingerAreSeparatePointers) {
    RenderedWorld r([](Scene&) {}, 200, 100);
    SKIP_WITHOUT_GL(r);
    Input::reset();
    EventInjector::finger(77, 0, {0.25f, 0.5f});
    EventInjector::finger(78, 0, {0.75f, 0.5f});
    EventInjector::mouseButton(0, true, {50, 50}, /*fromTouch=*/true);
    EventInjector::mouseButton(0, true, {10, 20});
    r.world.frames(1);
    ASSERT_EQ(Input::pointers().size(), 3u);
    const auto ev = downsAndUps();  // a window under X may also see the real mouse move
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].id, 1);
    EXPECT_LT(glm::distance(ev[0].position, glm::vec2(50, 50)), 1e-3f);
    EXPECT_EQ(ev[1].id, 2);
    EXPECT_LT(glm::distance(ev[1].position, glm::vec2(150, 50)), 1e-3f);
    EXPECT_EQ(ev[2].id, 0);
    EXPECT_TRUE(Input::getKey("Mouse0"));
    EXPECT_TRUE(Input::getButton("Fire1"));

    EventInjector::finger(77, 1, {0.3f, 0.6f});
    EventInjector::finger(77, 2, {0.3f, 0.6f});
    EventInjector::mouseButton(0, false, {10, 20});
    r.world.frames(1);
    ASSERT_EQ(Input::pointers().size(), 1u);
    EXPECT_EQ(Input::pointers()[0].id, 2);
    ASSERT_GE(Input::pointerEvents().size(), 3u);
    EXPECT_EQ(Input::pointerEvents()[0].id, 1);
    EXPECT_EQ(Input::pointerEvents()[0].phase, PointerPhase::Move);
    EXPECT_LT(glm::distance(Input::pointerEvents()[0].position, glm::vec2(60, 60)), 1e-3f);

    EventInjector::finger(90, 0, {0.5f, 0.5f});  // a new finger takes the freed id
    r.world.frames(1);
    EXPECT_EQ(Input::pointerEvents().back().id, 1);
    Input::reset();
}

// Going to the background holds the time scale at 0 and tells the listeners; coming back
// restores the game's scale, or the one the game set while paused.
TEST(RenderModule, PausesInTheBackgroundAndRestoresTheTimeScale) {
    RenderedWorld r([](Scene&) {});
    SKIP_WITHOUT_GL(r);
    std::vector<bool> heard;
    r.render.addPauseListener([&heard](bool p) { heard.push_back(p); });
    Time::setTimeScale(0.5f);
    EventInjector::pause(PauseReason::FocusLost, true);
    EventInjector::pause(PauseReason::Background, true);
    r.world.frames(1);
    EXPECT_TRUE(r.render.paused());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EventInjector::pause(PauseReason::FocusLost, false);
    r.world.frames(1);
    EXPECT_TRUE(r.render.paused()) << "still in the background";
    EventInjector::pause(PauseReason::Background, false);
    r.world.frames(1);
    EXPECT_FALSE(r.render.paused());
    EXPECT_EQ(Time::timeScale(), 0.5f);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));

    EventInjector::pause(PauseReason::Minimized, true);
    r.world.frames(1);
    Time::setTimeScale(1.0f);  // the game closed its shop while minimised
    r.world.frames(1);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EventInjector::pause(PauseReason::Minimized, false);
    r.world.frames(1);
    EXPECT_EQ(Time::timeScale(), 1.0f);

    // A game that pauses itself when it hears the app went away stays paused on return.
    EventInjector::pause(PauseReason::Background, true);
    r.world.frames(1);
    EXPECT_TRUE(Input::applicationPaused());
    Time::setTimeScale(0.0f);
    r.world.frames(1);
    EXPECT_FALSE(Input::applicationPaused()) << "only in the frame it went";
    EventInjector::pause(PauseReason::Background, false);
    r.world.frames(1);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // ... also when the page comes back between frames, before a frame has held the game's
    // scale (the browser shows its page outside the frame loop).
    Time::setTimeScale(1.0f);
    r.render.setInBackground(true);
    r.world.frames(1);
    Time::setTimeScale(0.0f);
    r.render.setInBackground(false);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // The phone's back gesture arrives as a key of its own.
    EventInjector::key("Back", true);
    r.world.frames(1);
    EXPECT_TRUE(Input::getKeyDown("Back"));
    EventInjector::key("Back", false);
    Time::setTimeScale(1.0f);
}

// The browser hides and shows its page between frames, when no frame runs: the pause is heard
// by the next frame all the same, once.
TEST(RenderModule, APauseBetweenFramesIsHeardByTheNextFrame) {
    RenderedWorld r([](Scene&) {});
    SKIP_WITHOUT_GL(r);
    r.world.frames(1);
    r.render.setInBackground(true);
    r.render.setInBackground(false);
    r.world.frames(1);
    EXPECT_TRUE(Input::applicationPaused());
    r.world.frames(1);
    EXPECT_FALSE(Input::applicationPaused());
    Time::setTimeScale(1.0f);
}

// A lost GL context pauses the game and frames draw nothing until it is back; then the
// renderer is built anew and draws again, and the pause ends once no other reason holds it.
TEST(RenderModule, ALostContextPausesAndDrawsNothingUntilItIsBack) {
    RenderedWorld r([](Scene& s) { addCamera(s, {0, 0, 5}, {0, 0, 0}, {0.8f, 0.2f, 0.1f, 1}); });
    SKIP_WITHOUT_GL(r);
    std::vector<bool> heard;
    r.render.addPauseListener([&heard](bool p) { heard.push_back(p); });
    Time::setTimeScale(0.5f);
    const glm::ivec3 drawn = pixelAt(r.frame(), {80, 60});
    ASSERT_GT(drawn.r, 150) << describe(drawn);
    r.render.contextLost();
    r.render.contextLost();
    EXPECT_TRUE(r.render.paused());
    EXPECT_FALSE(r.render.drawing());
    r.world.frames(2);
    EXPECT_EQ(r.render.stats().cameras, 0);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    r.render.setInBackground(true);
    r.render.contextRestored();
    r.render.contextRestored();
    EXPECT_TRUE(r.render.paused()) << "still in the background";
    EXPECT_TRUE(r.render.drawing());
    EXPECT_EQ(pixelAt(r.frame(), {80, 60}), drawn);
    r.render.setInBackground(false);
    EXPECT_FALSE(r.render.paused());
    EXPECT_EQ(Time::timeScale(), 0.5f);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    Time::setTimeScale(1.0f);
}

TEST(RenderModule, F11TogglesFullscreenAndQuitEndsTheFrameLoop) {
    RenderedWorld r([](Scene&) {});
    SKIP_WITHOUT_GL(r);
    EXPECT_FALSE(r.render.fullscreen());
    EventInjector::key("F11", true);
    EventInjector::key("F11", false);
    r.world.frames(1);
    EXPECT_TRUE(r.render.fullscreen());
    EventInjector::key("F11", true);
    r.world.frames(1);
    EXPECT_FALSE(r.render.fullscreen());
    EventInjector::quit();
    r.world.frames(1);
    EXPECT_TRUE(r.world.engine().quitRequested());
}

TEST(RenderModule, ScreenshotWritesAPngOfTheFrame) {
    auto path = (std::filesystem::temp_directory_path() /
                 ("maze_render_shot-" + std::to_string(getpid()) + ".png"))
                    .string();
    std::remove(path.c_str());
    {
        RenderedWorld r = emptyWorld();
        SKIP_WITHOUT_GL(r);
        LogCapture log;
        EXPECT_FALSE(r.render.requestScreenshot("/no/such/folder/shot.png"));
        EXPECT_TRUE(log.contains("no such folder"));
        ASSERT_TRUE(r.render.requestScreenshot(path));
        r.world.frames(1);
    }
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr) << "no PNG at " << path;
    EXPECT_EQ(w, 160);
    EXPECT_EQ(h, 120);
    EXPECT_EQ(px[0], 0);
    EXPECT_EQ(px[1], 255);  // the camera's green background
    stbi_image_free(px);
    std::remove(path.c_str());
}

// The picture at exit is the last frame: the one announced as last, or the one in which a
// quit was asked for.
TEST(RenderModule, ScreenshotAtExitKeepsTheLastFrame) {
    for (bool byQuit : {false, true}) {
        SCOPED_TRACE(byQuit ? "ended by a quit" : "announced as the last frame");
        // Named for this process: other checkouts on the machine run this test too.
        auto path = (std::filesystem::temp_directory_path() /
                     ("maze_render_exit-" + std::to_string(getpid()) + ".png"))
                        .string();
        std::remove(path.c_str());
        {
            WindowConfig c = RenderedWorld::config(64, 48);
            c.screenshotAtExit = path;
            TestWorld world([](Scene& s) { addCamera(s, {0, 0, -5}, {0, 0, 0}, {0, 0, 1, 1}); });
            RenderModule render(c);
            if (render.isHeadless()) GTEST_SKIP() << "no offscreen GL here";
            world.engine().addModule(render);
            world.frames(3);
            world.scene().find("Camera")->getComponent<Camera>()->backgroundColor = {1, 0, 0, 1};
            if (byQuit) {
                EventInjector::quit();
            } else {
                render.lastFrameComing();
            }
            world.frames(1);
            world.engine().removeModule(render);
        }
        int w = 0, h = 0, n = 0;
        unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
        ASSERT_NE(px, nullptr);
        EXPECT_EQ(w, 64);
        EXPECT_EQ(px[0], 255);  // the last frame's red, not an earlier blue
        EXPECT_EQ(px[2], 0);
        stbi_image_free(px);
        std::remove(path.c_str());
    }
}

// Headless: no window and no GL, but Input's frame edges still advance and the 2D list is
// dropped each frame.
TEST(RenderModule, HeadlessRunsTheSameFrameLoopWithoutGl) {
    WindowConfig c;
    c.headless = true;
    c.width = 800;
    c.height = 600;
    TestWorld world([](Scene& s) { addCamera(s, {0, 0, -5}, {0, 0, 0}); });
    LogCapture log;
    RenderModule render(c);
    world.engine().addModule(render);
    EXPECT_TRUE(render.isHeadless());
    EXPECT_EQ(Draw2D::screenSize(), glm::vec2(800, 600));
    Input::reset();
    Input::keyEvent("R", true);
    EXPECT_TRUE(Input::getKeyDown("R"));
    Draw2D::quad({0, 0, 10, 10}, glm::vec4(1));
    world.frames(1);
    EXPECT_FALSE(Input::getKeyDown("R"));
    EXPECT_TRUE(Input::getKey("R"));
    EXPECT_TRUE(Draw2D::quads().empty());
    EXPECT_FALSE(render.requestScreenshot("/tmp/never.png"));
    EXPECT_TRUE(log.contains("headless"));
    world.engine().removeModule(render);
    Input::reset();
    Draw2D::setScreenSize({1280, 720});
}
