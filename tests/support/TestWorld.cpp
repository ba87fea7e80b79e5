#include "tests/support/TestWorld.h"

TestWorld::TestWorld(std::function<void(Scene&)> build, unsigned seed) {
    Random::seed(seed);
    engine_.scenes().registerScene("Test", 0, std::move(build));
    engine_.scenes().openNow("Test");
}

bool TestWorld::runUntil(const std::function<bool()>& pred, int maxFrames, float dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        engine_.frame(dt);
    }
    return pred();
}
