#include "platform/audio/SoundBank.h"

#include <map>
#include <mutex>
#include <string>

#include "platform/audio/Synth.h"
#include "platform/core/Log.h"

namespace {
using Maker = AudioClipRef (*)();
struct Entry {
    std::string_view name;
    Maker make;
};
const Entry kEntries[] = {
    {"pistolShot", [] { return Synth::pistolShot(); }},
    {"rifleShot", [] { return Synth::rifleShot(); }},
    {"launcherShot", [] { return Synth::launcherShot(); }},
    {"laserHum", [] { return Synth::laserHum(); }},
    {"explosion", [] { return Synth::explosion(); }},
    {"emptyClick", [] { return Synth::emptyClick(); }},
    {"monsterStrike", [] { return Synth::monsterStrike(); }},
    {"monsterDeath", [] { return Synth::monsterDeath(); }},
    {"pickupChime", [] { return Synth::pickupChime(); }},
    {"footstep", [] { return Synth::footstep(); }},
    {"buttonClick", [] { return Synth::buttonClick(); }},
    {"reload", [] { return Synth::reload(); }},
    {"weaponChange", [] { return Synth::weaponChange(); }},
    {"arrivalChime", [] { return Synth::arrivalChime(); }},
};

struct Bank {
    std::once_flag once;
    std::map<std::string, AudioClipRef, std::less<>> clips;
};
Bank& bank() {
    static Bank b;
    std::call_once(b.once, [] {
        for (const auto& e : kEntries) b.clips.emplace(std::string(e.name), e.make());
    });
    return b;
}
}  // namespace

namespace SoundBank {
void load() {
    bank();
}

AudioClipRef get(std::string_view name) {
    auto& clips = bank().clips;
    auto it = clips.find(name);
    if (it == clips.end()) {
        Log::warning("audio", "no sound named \"" + std::string(name) + "\"");
        return nullptr;
    }
    return it->second;
}

const std::vector<std::string_view>& names() {
    static const std::vector<std::string_view> list = [] {
        std::vector<std::string_view> n;
        for (const auto& e : kEntries) n.push_back(e.name);
        return n;
    }();
    return list;
}
}  // namespace SoundBank
