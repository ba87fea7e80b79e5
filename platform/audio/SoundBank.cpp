/*
 * Makes the named sounds on first use and keeps them in one shared Bank. get looks a name up in
 * kEntries and loadNext takes the same table in turn; both go through clip, whose flag for each
 * entry lets them run on several threads at once. Asking again for a sound gives the same clip
 * object.
 */
#include "platform/audio/SoundBank.h"

#include <atomic>
#include <iterator>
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
// The order here is the order of loadNext and names. A name should appear once, as get stops at
// the first match.
constexpr Entry kEntries[] = {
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
    {"winJingle", [] { return Synth::winJingle(); }},
    {"lossSting", [] { return Synth::lossSting(); }},
    {"hurt", [] { return Synth::hurt(); }},
    {"heartbeat", [] { return Synth::heartbeat(); }},
    {"buttonPress", [] { return Synth::buttonPress(); }},
    {"purchase", [] { return Synth::purchase(); }},
    {"refused", [] { return Synth::refused(); }},
};

constexpr size_t kCount = std::size(kEntries);

// Each sound is made once, by whichever thread asks first; others asking meanwhile wait.
struct Bank {
    // With a flag for each sound, making one does not hold up a thread that asks for another.
    std::once_flag once[kCount];
    AudioClipRef clips[kCount];
    std::atomic<size_t> made{0};
};
Bank& bank() {
    static Bank b;
    return b;
}
AudioClipRef clip(size_t i) {
    Bank& b = bank();
    std::call_once(b.once[i], [&b, i] {
        // If the maker throws, call_once leaves the flag unset, and the next caller tries again.
        b.clips[i] = kEntries[i].make();
        ++b.made;
    });
    return b.clips[i];
}
}  // namespace

namespace SoundBank {
bool loadNext() {
    static std::atomic<size_t> next{0};  // the next sound's turn; two loaders share the turns
    // fetch_add hands each caller a different index; past the end the count goes on rising and the
    // answer stays false.
    size_t i = next.fetch_add(1);
    if (i >= kCount) return false;
    clip(i);
    // Already false with the last sound. With two loaders the other may still be making its own
    // then, so madeCount is what tells how many are finished.
    return i + 1 < kCount;
}

size_t madeCount() {
    return bank().made;
}

// A sound not made yet is made here, on the caller's thread, before this returns.
AudioClipRef get(std::string_view name) {
    for (size_t i = 0; i < kCount; ++i) {
        if (kEntries[i].name == name) return clip(i);
    }
    Log::warning("audio", "no sound named \"" + std::string(name) + "\"");
    return nullptr;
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
