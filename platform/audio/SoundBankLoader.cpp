/*
 * The first threaded endOfFrame() clears more_, so just one worker starts; the destructor sets
 * stop_ and joins before the members go.
 */
#include "platform/audio/SoundBankLoader.h"

#include "platform/audio/SoundBank.h"

SoundBankLoader::~SoundBankLoader() {
#ifndef __EMSCRIPTEN__
    stop_ = true;
    if (worker_.joinable()) worker_.join();
#endif
}

void SoundBankLoader::endOfFrame() {
    if (!more_) return;
#ifdef __EMSCRIPTEN__
    more_ = SoundBank::loadNext();
#else
    more_ = false;
    worker_ = std::thread([this] {
        while (!stop_ && SoundBank::loadNext()) {
        }
    });
#endif
}
