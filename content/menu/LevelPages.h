#pragma once
// Lays out the level select as pages of tiles, every level of the game on them: the buttons
// of the levels reached (the children of `reached`, made by MNGSelectLevel), then a locked
// tile for each level beyond, in level order across the pages of a PageScroller. Marks the
// current level (the highest reached, which PLAY starts) and ticks the ones before it;
// keeps the page dots, the arrows and the status line in step. Opens on the current level's
// page.
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Label;
class PageScroller;
class Panel;

class LevelPages : public Component {
public:
    Ref<GameObject> reached;  // the level buttons, in level order
    Ref<GameObject> locked;   // where the locked tiles go
    Ref<PageScroller> pages;
    Ref<GameObject> previous, next;  // the arrows, hidden at the ends
    Ref<Label> status;
    std::vector<Ref<Panel>> dots;  // one per page
    int levels = 48;               // tiles at least: every level of the game
    int columns = 6;
    int rows = 4;
    glm::vec2 cellSize{148.0f, 100.0f};
    glm::vec2 spacing{16.0f, 16.0f};

    int perPage() const { return columns * rows; }
    static int pageOf(int level, int perPage) { return perPage > 0 ? (level - 1) / perPage : 0; }

    void lateUpdate() override;

private:
    void makeLockedTiles(int from, int to);
    void arrange();
    void mark();
    int placedReached_ = -1;
    bool opened_ = false;
};
