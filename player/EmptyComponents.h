#pragma once
// Components of the maze level that carry no behaviour of their own.
#include "platform/core/Component.h"

// Marks the overview camera.
class minimapCamera : public Component {};

class PlayerControl : public Component {
public:
    bool checkTest = true;  // read by nothing
    void start() override {}
    void update() override {}
};

class SetValueScroll : public Component {
public:
    void awake() override {}
};
