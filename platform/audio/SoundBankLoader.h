#pragma once
// The sound bank is made after the first frame is out, so the window and the first picture
// do not share the processor with it: by a worker started at the end of the first frame or,
// where there are no threads (the browser), one sound a frame. A sound asked for before its
// turn is made on that first use. The worker stops after the sound in hand when the loader
// goes, so quitting early does not wait for the whole bank.
#include <atomic>
#include <thread>

#include "platform/core/EngineModule.h"

class SoundBankLoader : public EngineModule {
public:
    SoundBankLoader() = default;
    ~SoundBankLoader() override;
    SoundBankLoader(const SoundBankLoader&) = delete;
    SoundBankLoader& operator=(const SoundBankLoader&) = delete;

    void endOfFrame() override;

private:
    bool more_ = true;
#ifndef __EMSCRIPTEN__
    std::atomic<bool> stop_{false};
    std::thread worker_;
#endif
};
