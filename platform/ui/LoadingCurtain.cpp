/*
 * Keeps a loading panel on screen after its scene has gone. capture() records the panel of the
 * outgoing scene as plain quads plus a detached copy of its bar; each draw() then replays them,
 * fills the bar, fades the whole out and finally resets. Everything lives in one shared State, so
 * a new capture replaces the previous one.
 */
#include "platform/ui/LoadingCurtain.h"

#include <algorithm>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/LoadingScreen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiModule.h"

namespace {
struct State {
    bool active = false;
    std::vector<Quad2D> below, above;  // the panel's quads under and over its bar
    std::unique_ptr<Slider> bar;       // the bar's look (detached from any object)
    ScreenRect barRect;
    float barScale = 1.0f;
    float shown = 0.0f;
    float fade = 0.0f;  // seconds faded so far
    int frames = 0;
};
State& state() {
    static State s;
    return s;
}

// Walks up the parents starting at the object itself, so the root counts as within.
bool within(const GameObject& object, const GameObject& root) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

// Copies just the look, so the curtain holds no pointer to a slider of the outgoing scene.
std::unique_ptr<Slider> lookOf(const Slider& s) {
    auto copy = std::make_unique<Slider>();
    copy->trackColor = s.trackColor;
    copy->fillColor = s.fillColor;
    copy->handleColor = s.handleColor;
    copy->handleWidth = s.handleWidth;
    copy->cornerRadius = s.cornerRadius;
    return copy;
}

void addAll(const std::vector<Quad2D>& quads, float alpha) {
    // Each quad is copied, so the stored one keeps its full alpha for the next frame's fade.
    for (Quad2D q : quads) {
        q.color.a *= alpha;
        Draw2D::add(q);
    }
}
}  // namespace

bool LoadingCurtain::active() {
    return state().active;
}

float LoadingCurtain::progress() {
    return state().shown;
}

int LoadingCurtain::framesCovered() {
    return state().frames;
}

void LoadingCurtain::reset() {
    state() = State{};
}

void LoadingCurtain::capture(Scene& outgoing) {
    reset();
    const LoadingScreen* panel = nullptr;
    for (LoadingScreen* l : outgoing.findObjectsOfType<LoadingScreen>()) {
        // With several active panels, the last one found wins.
        if (l->isActiveAndEnabled()) panel = l;
    }
    if (!panel) return;
    State& s = state();
    const Slider* bar = panel->progress.get();
    std::vector<Quad2D> saved = Draw2D::quads();  // the frame's list, drawn already
    // The shared quad list serves as a recording buffer from here: it is emptied, the elements
    // draw into it, and the saved frame is put back at the end.
    Draw2D::clear();
    bool pastBar = false;
    for (const UiModule::Placed& p : UiModule::layout(outgoing)) {
        if (!within(p.element->gameObject(), panel->gameObject())) continue;
        // The bar is left out of the recording because its fill still has to move. Quads laid out
        // before it go to below, later ones to above; with no bar, all stay in below.
        if (p.element == bar) {
            s.bar = lookOf(*bar);
            s.barRect = p.rect;
            s.barScale = p.scale;
            s.shown = bar->normalizedValue();
            s.below = Draw2D::quads();
            Draw2D::clear();
            pastBar = true;
            continue;
        }
        p.element->draw(p.rect, p.scale);
    }
    (pastBar ? s.above : s.below) = Draw2D::quads();
    Draw2D::clear();
    for (const Quad2D& q : saved) Draw2D::add(q);
    s.active = true;
}

void LoadingCurtain::draw(float unscaledDt) {
    State& s = state();
    if (!s.active) return;
    ++s.frames;
    // The first frame of the new scene is under way until its end: hold short of full.
    float target = s.frames >= 2 ? 1.0f : 0.9f;
    // A negative time step counts as zero, so neither the fill nor the fade runs backwards.
    s.shown = std::min(target, s.shown + std::max(unscaledDt, 0.0f) / kFillSeconds);
    if (s.shown >= 1.0f) s.fade += std::max(unscaledDt, 0.0f);
    float alpha = 1.0f - std::clamp(s.fade / kFadeSeconds, 0.0f, 1.0f);
    if (alpha <= 0.0f) {
        reset();
        return;
    }
    size_t before = Draw2D::quads().size();
    addAll(s.below, alpha);
    if (Slider* bar = s.bar.get()) {
        // The same slider is drawn every frame, so its colours are restored afterwards; otherwise
        // the fade would multiply up from frame to frame.
        const glm::vec4 track = bar->trackColor, fill = bar->fillColor, handle = bar->handleColor;
        bar->trackColor.a *= alpha;
        bar->fillColor.a *= alpha;
        bar->handleColor.a *= alpha;
        bar->drawAt(s.barRect, s.barScale, s.shown);
        bar->trackColor = track;
        bar->fillColor = fill;
        bar->handleColor = handle;
    }
    addAll(s.above, alpha);
    // The difference in list size is the number of quads this call added, however many the bar
    // needed.
    Draw2D::pinTop(Draw2D::quads().size() - before);
}
