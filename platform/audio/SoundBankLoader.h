#pragma once
// Where there are no threads (the browser), the sound bank is made one sound a frame after
// the first frames are out, instead of by a worker beside them; a sound asked for before its
// turn is made on that first use.
#include "platform/audio/SoundBank.h"
#include "platform/core/EngineModule.h"

class SoundBankLoader : public EngineModule {
public:
    void endOfFrame() override {
        if (more_) more_ = SoundBank::loadNext();
    }

private:
    bool more_ = true;
};
