#pragma once
// On the win panel: exactly what the win paid, one row a reward, stacked from the top with
// no gaps: gold, diamonds, pistol rounds, rifle rounds (only when some were paid, that is
// with the rifle owned), the heart. A row shows while its amount is above zero.
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class WinRewards : public Component {
public:
    struct Row {
        Ref<GameObject> row;
        std::function<int()> amount;
    };
    std::vector<Row> rows;
    float top = 0.0f;         // canvas units: where the first row sits in the card
    float rowHeight = 56.0f;  // from one row to the next

    void update() override;
    int shownRows() const { return shown_; }

private:
    int shown_ = 0;
};
