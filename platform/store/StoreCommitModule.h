#pragma once
// Commits the frame's store writes in one transaction at the end of every frame.
#include "platform/core/EngineModule.h"

class Store;

class StoreCommitModule : public EngineModule {
public:
    explicit StoreCommitModule(Store& store) : store_(store) {}
    void endOfFrame() override;

private:
    Store& store_;
};
