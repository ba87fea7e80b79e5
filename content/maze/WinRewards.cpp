/*
 * Polls each row's amount on every update, shows or hides the row to match, and stacks the paid
 * ones in list order.
 */
#include "content/maze/WinRewards.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiRect.h"

void WinRewards::update() {
    shown_ = 0;
    for (const Row& r : rows) {
        GameObject* o = r.row.get();
        if (!o) continue;
        bool paid = r.amount && r.amount() > 0;
        if (o->activeSelf() != paid) o->setActive(paid);
        if (!paid) continue;
        // With top 0 and rowHeight 56, the second paid row gets y 56, however many unpaid rows
        // precede it.
        if (UiRect* rect = o->getComponent<UiRect>())
            rect->anchoredPosition.y = top + rowHeight * static_cast<float>(shown_);
        ++shown_;
    }
}
