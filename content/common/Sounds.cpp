#include "content/common/Sounds.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/GameObject.h"

namespace sounds {
AudioSource& addSource(GameObject& object, std::string_view clipName, float volume, bool loop) {
    return object.addComponent<AudioSource>(SoundBank::get(clipName), volume, loop);
}
}  // namespace sounds
