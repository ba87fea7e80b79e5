/*
 * Requests a bed when enabled and releases it by bus and name when disabled.
 */
#include "platform/audio/BackgroundSound.h"

void BackgroundSound::onEnable() {
    if (Audio* a = Audio::current()) a->playBed(bus, name, make, volume);
}

void BackgroundSound::onDisable() {
    if (Audio* a = Audio::current()) a->releaseBed(bus, name);
}
