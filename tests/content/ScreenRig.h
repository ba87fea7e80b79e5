#pragma once
// The game's real scenes on an offscreen window of a given size, with the real store, the
// interface module and the screen's unsafe insets set by the margin setting: for checking
// what the player sees on each screen and keeping a picture of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderModule.h"
#include "platform/render/SafeArea.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Toast.h"
#include "platform/ui/UiModule.h"
#include "tests/support/TempStore.h"

class ScreenRig {
public:
    static constexpr float kDt = 0.02f;

    ScreenRig(int width, int height, const Insets& unsafe) : render_(config(width, height)) {
        SafeArea::setMargin(unsafe);
        content::registerScenes(engine_.scenes());
        engine_.scenes().setSynchronousLoads(true);
        // The renderer joins only for the frames looked at: llvmpipe takes most of a test's
        // time at these sizes, and no check needs the frames between.
        engine_.addModule(ui_);
        Random::seed(7);
    }
    ~ScreenRig() {
        engine_.removeModule(ui_);
        SafeArea::setMargin({});
    }
    ScreenRig(const ScreenRig&) = delete;
    ScreenRig& operator=(const ScreenRig&) = delete;

    bool rendering() const { return !render_.isHeadless(); }
    Engine& engine() { return engine_; }
    // Added to the engine only for the frames looked at (or by a test that wants more).
    RenderModule& render() { return render_; }
    Scene& scene() { return *engine_.scene(); }
    TempStore& save() { return save_; }

    void open(const char* name) {
        engine_.scenes().openNow(name);
        frames(2);
    }
    void frames(int count) { engine_.runFrames(count, kDt); }
    // Clicks the top button bound to operation, as a player's tap does (fails when none).
    void tap(const std::string& operation, std::optional<int> argument = std::nullopt) {
        Button* b = UiModule::findButton(scene(), operation, argument);
        ASSERT_NE(b, nullptr) << "no button bound to " << operation << " on " << scene().name();
        b->click();
        frames(1);
    }
    template <class T>
    T& find() {
        T* t = scene().findObjectOfType<T>();
        EXPECT_NE(t, nullptr);
        return *t;
    }

    // Renders a frame, keeps it as PNG under the temp folder (maze-screens/WxH/name.png)
    // and checks what must hold on every screen.
    void look(const std::string& name) {
        engine_.addModule(render_);
        render_.captureNextFrame();
        frames(1);
        engine_.removeModule(render_);
        ASSERT_TRUE(render_.lastCapture().has_value());
        glm::vec2 s = Draw2D::screenSize();
        std::filesystem::path dir =
            std::filesystem::temp_directory_path() / "maze-screens" /
            (std::to_string(static_cast<int>(s.x)) + "x" + std::to_string(static_cast<int>(s.y)));
        std::filesystem::create_directories(dir);
        RenderModule::writePng(*render_.lastCapture(), (dir / (name + ".png")).string());
        checkLayout(name);
    }

    // At most one card seen; every button the player can press inside the safe area and
    // clear of the others; every caption of a button drawn inside the button; a message
    // showing (a toast) drawn clear of every button the player can press.
    void checkLayout(const std::string& name) {
        std::vector<UiModule::Placed> placed = UiModule::layout(scene());
        int cardsSeen = 0;
        for (Modal* m : Modal::active(scene())) {
            for (const UiModule::Placed& p : placed) {
                if (within(p.element->gameObject(), m->gameObject())) {
                    ++cardsSeen;
                    break;
                }
            }
        }
        EXPECT_LE(cardsSeen, 1) << name << ": cards seen at once";
        ScreenRect safe = SafeArea::rect();
        glm::vec2 screen = Draw2D::screenSize();
        std::vector<std::pair<const Button*, ScreenRect>> buttons;
        std::vector<ScreenRect> toasts;
        for (const UiModule::Placed& p : placed) {
            const ScreenRect& r = p.rect;
            bool onScreen =
                r.x < screen.x && r.x + r.width > 0 && r.y < screen.y && r.y + r.height > 0;
            // A button under a card's backdrop is the card's to cover; it is looked at on the
            // screens where it can be pressed.
            auto* b = dynamic_cast<Button*>(p.element);
            bool reachable =
                b && onScreen &&
                UiModule::controlAt(scene(), {r.x + r.width * 0.5f, r.y + r.height * 0.5f}) == b;
            if (reachable) {
                EXPECT_TRUE(inside(r, safe, 0.5f))
                    << name << ": the button " << b->operation << " at " << describe(r)
                    << " leaves the safe area " << describe(safe);
                for (const auto& [other, o] : buttons) {
                    EXPECT_FALSE(overlap(r, o))
                        << name << ": the buttons " << b->operation << " " << describe(r) << " and "
                        << other->operation << " " << describe(o) << " overlap";
                }
                buttons.emplace_back(b, r);
            }
            if (auto* toast = dynamic_cast<Toast*>(p.element); toast && toast->showing())
                toasts.push_back(drawnBounds(*toast, p.rect, p.scale));
            auto* label = dynamic_cast<Label*>(p.element);
            const Button* owner = label ? buttonAbove(label->gameObject()) : nullptr;
            if (!owner || label->text.empty() || !onScreen) continue;
            ScreenRect text = drawnBounds(*label, p.rect, p.scale);
            ScreenRect button = placedRect(placed, *owner);
            EXPECT_TRUE(inside(text, button, 1.0f))
                << name << ": the caption '" << label->text << "' of " << owner->operation << " at "
                << describe(text) << " spills out of " << describe(button);
        }
        for (const ScreenRect& t : toasts) {
            EXPECT_GT(t.width, 0.0f) << name << ": a toast showing draws nothing";
            for (const auto& [b, r] : buttons) {
                EXPECT_FALSE(overlap(t, r))
                    << name << ": the toast " << describe(t) << " covers the button "
                    << b->operation << " " << describe(r);
            }
        }
    }

    static std::string describe(const ScreenRect& r) {
        return "(" + std::to_string(static_cast<int>(r.x)) + "," +
               std::to_string(static_cast<int>(r.y)) + " " +
               std::to_string(static_cast<int>(r.width)) + "x" +
               std::to_string(static_cast<int>(r.height)) + ")";
    }
    static bool overlap(const ScreenRect& a, const ScreenRect& b) {
        return a.x < b.x + b.width - 0.5f && b.x < a.x + a.width - 0.5f &&
               a.y < b.y + b.height - 0.5f && b.y < a.y + a.height - 0.5f;
    }
    static bool inside(const ScreenRect& a, const ScreenRect& b, float slack) {
        return a.x >= b.x - slack && a.y >= b.y - slack && a.x + a.width <= b.x + b.width + slack &&
               a.y + a.height <= b.y + b.height + slack;
    }

private:
    static WindowConfig config(int width, int height) {
        WindowConfig c;
        c.width = width;
        c.height = height;
        c.vsync = false;
        c.resizable = false;
        c.title = "screens";
        return c;
    }
    static bool within(const GameObject& o, const GameObject& root) {
        for (const Transform* t = &o.transform(); t; t = t->parent())
            if (&t->gameObject() == &root) return true;
        return false;
    }
    static const Button* buttonAbove(const GameObject& o) {
        for (const Transform* t = &o.transform(); t; t = t->parent())
            if (const Button* b = t->gameObject().getComponent<Button>()) return b;
        return nullptr;
    }
    static ScreenRect placedRect(const std::vector<UiModule::Placed>& placed, const Button& b) {
        for (const UiModule::Placed& p : placed)
            if (p.element == &b) return p.rect;
        return b.screenRect();
    }
    // The bounds of what an element draws (a label's glyphs, a toast's pill and its shadow).
    static ScreenRect drawnBounds(const UiElement& element, const ScreenRect& rect, float scale) {
        std::vector<Quad2D> kept = Draw2D::quads();
        Draw2D::clear();
        element.draw(rect, scale);
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Quad2D& q : Draw2D::quads()) {
            x0 = std::min(x0, q.rect.x);
            y0 = std::min(y0, q.rect.y);
            x1 = std::max(x1, q.rect.x + q.rect.width);
            y1 = std::max(y1, q.rect.y + q.rect.height);
        }
        Draw2D::clear();
        for (const Quad2D& q : kept) Draw2D::add(q);
        if (x1 < x0) return {rect.x, rect.y, 0, 0};
        return {x0, y0, x1 - x0, y1 - y0};
    }

    TempStore save_;
    Engine engine_;
    RenderModule render_;
    UiModule ui_;
};
