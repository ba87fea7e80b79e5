#pragma once
// Lets its camera (the overview camera) draw only during the level's preview and map views.
#include "platform/core/Component.h"

class PreviewView : public Component {
public:
    void update() override;
};
