#pragma once
// The interface's engine module. Each frame:
//   pollEvents   starts a fresh 2D draw list (after the window's pump, before anything draws);
//   beforeUpdate hands this frame's pointer events (Input::pointerEvents) to the controls
//                of the active scene: a pointer going down is captured by the control under
//                it (the top-most raycast target wins; a target with no control above it
//                swallows the press; hidden objects never react) and its moves and its up go
//                to that control wherever they happen;
//   render       adds the quads of the 3D labels, then of every active canvas (ascending
//                sortOrder, each tree depth first) to Draw2D, then the loading curtain.
// Of the modals (cards) active in the scene, only the top one is laid out: the others and
// everything below them are neither drawn nor hit (Modal.h). A held button is drawn shrunk
// with everything below it. When a scene goes with its loading panel shown, the panel's
// picture is held over the next scene until that has run its first frame (LoadingCurtain).
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/core/Events.h"
#include "platform/core/Ref.h"
#include "platform/input/Input.h"
#include "platform/render/Draw2D.h"

class Button;
class Scene;
class UiControl;
class UiElement;

class UiModule : public EngineModule {
public:
    UiModule();
    ~UiModule() override;
    UiModule(const UiModule&) = delete;
    UiModule& operator=(const UiModule&) = delete;

    void pollEvents() override;
    void beforeUpdate(Scene& scene) override;
    void render(Scene& scene) override;
    void sceneLoaded(Scene& scene) override;
    void sceneUnloading(Scene& scene) override;

    // One pointer event, as beforeUpdate dispatches it.
    void dispatch(Scene& scene, const PointerInput& event);
    // The control that holds a pointer now (null when none).
    UiControl* captured(int pointerId) const;

    // Every drawable element of the active canvases with its screen rect and its canvas's
    // scale, in drawing order (top-most last). Laid out top-down in one pass.
    struct Placed {
        UiElement* element;
        ScreenRect rect;
        float scale;
    };
    static std::vector<Placed> layout(Scene& scene);
    // The top-most raycast target under a screen point, or null.
    static UiElement* elementAt(Scene& scene, glm::vec2 point);
    // The control a pointer going down at point would reach: the control on the element hit
    // or on its nearest parent. Null when nothing is hit or the hit element has no control.
    static UiControl* controlAt(Scene& scene, glm::vec2 point);
    // The top-most active, interactable button bound to operation (and to argument when one
    // is given; with none, any argument matches). Null when there is none.
    static Button* findButton(Scene& scene, std::string_view operation,
                              std::optional<int> argument = std::nullopt);
    // Adds every active canvas's quads to Draw2D (what render does).
    static void drawCanvases(Scene& scene);

    // Canvas units a pointer held by a control must move sideways before a control above it
    // that takes drags (pages) takes it over.
    static constexpr float kDragThreshold = 14.0f;

private:
    void cancelAll();
    // The control that goes on with a moving pointer: its holder, or the drag taker above.
    UiControl* handOverDrag(UiControl& holder, const PointerEvent& e);
    std::map<int, Ref<UiControl>> captured_;
    std::map<int, glm::vec2> downAt_;
};
