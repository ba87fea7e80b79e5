#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/RenderModule.h"
#include "platform/ui/Shapes.h"
#include "platform/ui/UiFactory.h"
#include "tests/platform/ui/UiTestScene.h"

namespace {
const glm::vec4 kBackdrop{0.08f, 0.10f, 0.14f, 1.0f};
const glm::vec4 kButton{0.15f, 0.35f, 0.7f, 1.0f};
const glm::vec4 kHealth{0.85f, 0.15f, 0.1f, 1.0f};
const glm::vec4 kBarBack{0.25f, 0.25f, 0.25f, 1.0f};

// A heads-up display: a panel with a title, a health bar at 70 %, a slider at 40 %, a play
// button, a joystick at the bottom left and a fire button at the bottom right.
void buildHud(Scene& scene) {
    Canvas& canvas = UiFactory::canvas(scene);
    GameObject& root = canvas.gameObject();
    UiFactory::panel(root, "Backdrop", UiPlace::fill(), kBackdrop);
    Panel& box = UiFactory::panel(root, "Box", UiPlace::at({0.5f, 0.4f}, {0, 0}, {560, 360}),
                                  {0.0f, 0.0f, 0.0f, 0.5f});
    GameObject& b = box.gameObject();
    UiFactory::label(b, "Title", UiPlace::at({0.5f, 0.0f}, {0, 50}, {520, 70}), "Level 07", 48);
    UiFactory::panel(b, "BarBack", UiPlace::at({0.5f, 0.0f}, {0, 120}, {400, 30}), kBarBack);
    UiFactory::image(b, "Health", UiPlace::at({0.5f, 0.0f}, {0, 120}, {400, 30}), kHealth)
        .fillAmount = 0.7f;
    UiFactory::slider(b, "Volume", UiPlace::at({0.5f, 0.0f}, {0, 185}, {400, 16})).setValue(0.4f);
    UiFactory::button(
        b, "Play", UiPlace::at({0.5f, 1.0f}, {0, -40}, {240, 80}), "play", [] {}, "Play",
        std::nullopt, kButton);
    UiFactory::joystick(root, "Stick", UiPlace::at({0.0f, 1.0f}, {50, -50}, {240, 240}));
    Button& fire =
        UiFactory::button(root, "Fire", UiPlace::at({1.0f, 1.0f}, {-60, -60}, {150, 150}), "fire",
                          [] {}, "Fire", std::nullopt, {0.8f, 0.2f, 0.2f, 0.9f});
    fire.gameObject().getComponent<Panel>()->image = &Shapes::disc();
}

glm::vec3 pixelAt(const Image& img, glm::vec2 p) {
    const std::uint8_t* px = img.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    return glm::vec3(px[0], px[1], px[2]) / 255.0f;
}

void expectColour(const Image& img, glm::vec2 p, glm::vec3 want, const char* what) {
    glm::vec3 got = pixelAt(img, p);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(got[i], want[i], 2.0f / 255.0f) << what << " at " << p.x << "," << p.y;
    }
}

glm::vec2 centreOfObject(Scene& scene, const char* name) {
    return centreOf(UiRect::rectOf(*scene.find(name)));
}
}  // namespace

// Renders the canvas offscreen through the real renderer (Mesa) and checks what a player
// sees; the picture is kept as maze-ui-canvas.png in the temp folder to look at.
TEST(CanvasRender, HudDrawsPanelLabelFillBarSliderButtonAndJoystick) {
    UiGlobalsReset globals;
    WindowConfig config;
    config.vsync = false;
    RenderModule render(config);
    ASSERT_FALSE(render.isHeadless()) << "needs SDL_VIDEODRIVER=offscreen and Mesa's GL ES";
    UiModule ui;
    TestWorld world(buildHud);
    world.engine().addModule(render);
    world.engine().addModule(ui);
    world.frames(1);
    render.captureNextFrame();
    world.frames(1);
    world.engine().removeModule(ui);
    world.engine().removeModule(render);
    ASSERT_TRUE(render.lastCapture().has_value());
    const Image& img = *render.lastCapture();
    ASSERT_EQ(img.width, 1280);
    ASSERT_EQ(img.height, 720);
    std::string path = (std::filesystem::temp_directory_path() / "maze-ui-canvas.png").string();
    EXPECT_TRUE(RenderModule::writePng(img, path));

    Scene& scene = world.scene();
    expectColour(img, {20, 20}, kBackdrop, "backdrop");
    ScreenRect bar = UiRect::rectOf(*scene.find("Health"));
    float y = bar.y + bar.height / 2;
    // The bar sits on the box's half-black panel over the backdrop: filled red to 70 %.
    expectColour(img, {bar.x + bar.width * 0.3f, y}, kHealth, "health fill");
    expectColour(img, {bar.x + bar.width * 0.69f, y}, kHealth, "health fill end");
    expectColour(img, {bar.x + bar.width * 0.72f, y}, kBarBack, "health bar background");
    ScreenRect play = UiRect::rectOf(*scene.find("Play"));
    expectColour(img, {play.x + 8, play.y + 8}, kButton * kButton.a, "button");

    // Title text: light pixels inside its rect, none outside the box.
    ScreenRect title = UiRect::rectOf(*scene.find("Title"));
    int lit = 0;
    for (int py = static_cast<int>(title.y); py < title.y + title.height; ++py) {
        for (int px = static_cast<int>(title.x); px < title.x + title.width; ++px) {
            lit += img.pixel(px, py)[0] > 200;
        }
    }
    EXPECT_GT(lit, 800);
    EXPECT_LT(lit, 8000);

    // The joystick's handle at rest sits at the pad's centre, lighter than the pad's rim.
    glm::vec2 stick = centreOfObject(scene, "Stick");
    EXPECT_GT(pixelAt(img, stick).r, pixelAt(img, stick + glm::vec2(70, 0)).r + 0.2f);
    EXPECT_GT(pixelAt(img, stick + glm::vec2(70, 0)).r, kBackdrop.r + 0.1f);
    // The round fire button: red at its centre, backdrop at its corner.
    glm::vec2 fire = centreOfObject(scene, "Fire");
    EXPECT_GT(pixelAt(img, fire + glm::vec2(0, 40)).r, 0.6f);
    expectColour(img, fire + glm::vec2(-73, -73), kBackdrop, "outside the round button");
}
