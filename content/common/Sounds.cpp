#include "content/common/Sounds.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/GameObject.h"

namespace sounds {
namespace {
// How far the world's sounds carry: full level out to the character's place in front of the
// camera, then quieter, and silent beyond about ten cells of the maze.
constexpr Rolloff kWorldRolloff{4.0f, 25.0f};
}  // namespace

AudioSource& addSource(GameObject& object, std::string_view clipName, float volume, bool loop) {
    return object.addComponent<AudioSource>(SoundBank::get(clipName), volume, loop);
}

AudioSource& addPlacedSource(GameObject& object, std::string_view clipName, float volume,
                             bool loop) {
    AudioSource& source = addSource(object, clipName, volume, loop);
    source.spatial = true;
    source.rolloff = kWorldRolloff;
    return source;
}
}  // namespace sounds
