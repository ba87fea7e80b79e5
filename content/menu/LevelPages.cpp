/*
 * Runs each frame in lateUpdate, in an order that matters: rebuild the locked tiles when the
 * number of reached buttons has changed, set the page count, place the tiles, then restyle tiles,
 * dots, arrows and status line. The child count of `reached` stands for the number of levels
 * reached, so that container must hold the level buttons alone, in level order. The saved number
 * under kLvcaonhat picks the current tile and the page shown first.
 */
#include "content/menu/LevelPages.h"

#include <algorithm>
#include <string>

#include "content/common/Icons.h"
#include "content/common/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageScroller.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UiRect.h"
#include "progress/MNGSelectLevel.h"
#include "vocab/SaveKeys.h"

namespace {
// Calls setActive on a real change alone, since mark() asks for the same states frame after frame;
// a null object is ignored.
void setShown(GameObject* o, bool shown) {
    if (o && o->activeSelf() != shown) o->setActive(shown);
}

GameObject* child(GameObject& o, const char* name) {
    Transform* t = o.transform().find(name);
    return t ? &t->gameObject() : nullptr;
}
}  // namespace

// Replaces the whole set of locked tiles, both ends of the range included. When from exceeds to,
// as when all 48 levels are reached (49 to 48), the old tiles go and no new ones come.
void LevelPages::makeLockedTiles(int from, int to) {
    GameObject* container = locked.get();
    if (!container) return;
    for (Transform* t : container->transform().children()) destroy(t->gameObject());
    for (int level = from; level <= to; ++level) {
        GameObject& tile = uikit::box(*container, "Locked" + std::to_string(level), uikit::kTopLeft,
                                      {0, 0}, cellSize);
        uikit::tileSurface(tile, style::kWell);
        uikit::icon(tile, "Lock", icons::lock(), uikit::kCentre, {0, -12}, {40, 40});
        uikit::strong(tile, "Text", std::to_string(level), uikit::kBottom, {0, -6},
                      {cellSize.x - 16, 30}, style::kLabel, TextAlign::Center, style::kTextFaint);
    }
}

void LevelPages::arrange() {
    PageScroller* scroller = pages.get();
    if (!scroller) return;
    float scale = UiRect::scaleOf(scroller->gameObject());
    ScreenRect view = scroller->screenRect();
    // Dividing by the canvas scale brings the view's size into the units of cellSize. A scale of 0
    // gives a zero area instead of a division by zero.
    glm::vec2 area = scale > 0.0f ? glm::vec2(view.width, view.height) / scale : glm::vec2(0.0f);
    glm::vec2 grid{columns * cellSize.x + (columns - 1) * spacing.x,
                   rows * cellSize.y + (rows - 1) * spacing.y};
    // Centres one page's grid in the view: with the default settings it measures 6 * 148 + 5 * 16
    // = 968 by 4 * 100 + 3 * 16 = 448.
    glm::vec2 origin = (area - grid) * 0.5f;
    // One index runs on through both containers, so the first locked tile takes the cell after the
    // last reached button.
    int index = 0;
    for (GameObject* container : {reached.get(), locked.get()}) {
        if (!container) continue;
        for (Transform* t : container->transform().children()) {
            UiRect* r = t->gameObject().getComponent<UiRect>();
            // Tiles destroyed by makeLockedTiles this frame may still be among the children;
            // counting them would push the new ones into later cells.
            if (!r || t->gameObject().isDestroyMarked()) continue;
            // With 24 tiles a page, index 30 is page 1, place 6, which is column 0 of row 1.
            int page = index / perPage(), inPage = index % perPage();
            glm::vec2 cell{static_cast<float>(inPage % columns),
                           static_cast<float>(inPage / columns)};
            glm::vec2 at = origin + cell * (cellSize + spacing);
            at.x += static_cast<float>(page) * area.x;
            r->place({0, 0}, at, cellSize);
            ++index;
        }
    }
}

void LevelPages::mark() {
    int current = Prefs::getInt(savekey::kLvcaonhat);
    if (GameObject* container = reached.get()) {
        for (Transform* t : container->transform().children()) {
            GameObject& b = t->gameObject();
            LevelButton* lb = b.getComponent<LevelButton>();
            if (!lb) continue;
            bool isCurrent = lb->levelbutton == current;
            if (Panel* p = b.getComponent<Panel>()) {
                p->color = isCurrent ? style::kPrimary : style::kSecondary;
                p->shadowColor = isCurrent ? glm::vec4(0.08f, 0.36f, 0.2f, 1.0f)
                                           : glm::vec4(0.12f, 0.24f, 0.52f, 1.0f);
                p->borderWidth = isCurrent ? 4.0f : 1.5f;
                p->borderColor = isCurrent ? style::kMarker : glm::vec4(1, 1, 1, 0.18f);
            }
            setShown(child(b, "Check"), lb->levelbutton < current);
            setShown(child(b, "Now"), isCurrent);
        }
    }
    PageScroller* scroller = pages.get();
    int page = scroller ? scroller->page() : 0;
    int count = scroller ? scroller->pageCount : 1;
    for (size_t i = 0; i < dots.size(); ++i) {
        Panel* dot = dots[i].get();
        if (!dot) continue;
        int n = static_cast<int>(i);
        bool on = n == page;
        dot->color = on ? style::kText : style::kTextFaint;
        if (UiRect* r = dot->gameObject().getComponent<UiRect>()) {
            r->sizeDelta = on ? glm::vec2(34, 12) : glm::vec2(12, 12);
            r->anchoredPosition.x = (static_cast<float>(n) - (count - 1) * 0.5f) * 40.0f;
        }
        setShown(&dot->gameObject(), n < count);
    }
    if (scroller) {
        setShown(previous.get(), page > 0);
        setShown(next.get(), page < scroller->pageCount - 1);
    }
    if (Label* l = status.get()) {
        l->setText(std::to_string(std::clamp(current, 0, levels)) + " / " + std::to_string(levels));
    }
}

void LevelPages::lateUpdate() {
    GameObject* container = reached.get();
    int count = container ? static_cast<int>(container->transform().children().size()) : 0;
    // placedReached_ starts at -1, so the first frame builds the tiles even with no button
    // reached.
    if (count != placedReached_) {
        placedReached_ = count;
        makeLockedTiles(count + 1, std::max(levels, count));
    }
    int total = std::max(levels, count);
    if (PageScroller* scroller = pages.get()) {
        // Rounds up: 48 tiles fill 2 pages, 49 need 3.
        scroller->pageCount = std::max(1, (total + perPage() - 1) / perPage());
        // Done once, after the page count is set, so later page turns by the player stand. With 24
        // a page, level 24 opens page 0 and level 25 page 1.
        if (!opened_) {
            int current = std::clamp(Prefs::getInt(savekey::kLvcaonhat), 1, total);
            scroller->showPage(pageOf(current, perPage()), false);
            opened_ = true;
        }
    }
    arrange();
    mark();
}
