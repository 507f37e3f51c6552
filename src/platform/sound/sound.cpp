/*
 * Answers questions about a named sound from the shipped library, and loads the name from authored
 * data.
 */
#include "platform/sound/sound.hpp"

#include "platform/scene/loader.hpp"
#include "platform/sound/sound_library.hpp"

namespace hw {

bool Sound::exists() const {
    return SoundLibrary::shipped().contains(name_);
}

float Sound::length() const {
    return SoundLibrary::shipped().length(name_);
}

void loadValue(Sound& sound, const Json& json, Loader& loader) {
    const Sound named = json.asString();
    // Null and "" both mean no sound; isString() keeps other types from passing as an empty name.
    const bool none = json.isNull() || (json.isString() && !named);
    if (loader.expect(none || named.exists(), "the name of a sound in data/sounds", json)) sound = named;
}

}  // namespace hw
