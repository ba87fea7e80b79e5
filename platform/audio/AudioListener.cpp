/*
 * Keeps a list of the enabled listeners: enabling appends one, disabling takes it out, and the
 * pose is read from the last entry, so when that one goes the one enabled before it hears again.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "platform/core/Transform.h"

namespace {
// Enabled listeners, the latest last. Main thread only.
std::vector<Ref<AudioListener>>& enabledListeners() {
    static std::vector<Ref<AudioListener>> list;
    return list;
}
}  // namespace

std::optional<ListenerPose> AudioListener::currentPose() {
    auto& list = enabledListeners();
    // Empty references are dropped first, so that back() is one that can be dereferenced.
    std::erase_if(list, [](const Ref<AudioListener>& l) { return !l; });
    if (list.empty()) return std::nullopt;
    const Transform& t = list.back()->transform();
    return ListenerPose{t.position(), t.right(), t.forward()};
}

void AudioListener::onEnable() {
    enabledListeners().push_back(Ref<AudioListener>(*this));
}

void AudioListener::onDisable() {
    auto& list = enabledListeners();
    std::erase_if(list, [this](const Ref<AudioListener>& l) { return !l || l.get() == this; });
}
