#pragma once
// Lets its camera (the overview camera) draw only during the level's preview and map views.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Maze;

class PreviewView : public Component {
public:
    void start() override;
    void update() override;

private:
    Ref<Maze> maze_;
};
