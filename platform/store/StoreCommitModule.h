#pragma once
// Commits the frame's store writes in one transaction at the end of every frame.
#include <functional>

#include "platform/core/EngineModule.h"

class Store;

class StoreCommitModule : public EngineModule {
public:
    explicit StoreCommitModule(Store& store) : store_(store) {}
    void endOfFrame() override;
    // Called after each commit that wrote something (the browser build copies the save to
    // its persistent storage then).
    std::function<void()> afterCommit;

private:
    Store& store_;
};
