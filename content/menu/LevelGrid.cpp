/*
 * Lays the children out row by row in child order, in cells of one fixed size.
 */
#include "content/menu/LevelGrid.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/UiRect.h"

void LevelGrid::arrange() {
    // Clamped to one, as the index is divided by it.
    int perRow = std::max(1, columns);
    int index = 0;
    for (Transform* child : transform().children()) {
        UiRect* rect = child->gameObject().getComponent<UiRect>();
        if (!rect) continue;
        // With 4 columns, index 6 gives column 2, row 1.
        glm::vec2 cell{static_cast<float>(index % perRow), static_cast<float>(index / perRow)};
        rect->place({0, 0}, cell * (cellSize + spacing), cellSize);
        ++index;
    }
}
