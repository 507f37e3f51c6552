/*
 * Passes a component's sound calls on to the SoundStage, which holds the voices, while the source
 * holds only the settings that the stage reads back through `this`.
 */
#include "platform/sound/audio_source.hpp"

#include "platform/scene/fields.hpp"
#include "platform/sound/sound_stage.hpp"

namespace hw {

HW_COMPONENT(AudioSource);

void AudioSource::describe(Fields& fields) {
    HW_FIELDS(clip, volume, loop, playOnEnable);
    HW_OPERATIONS(play, playOneShot, stop);
}

void AudioSource::onEnable() {
    if (playOnEnable) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::play() {
    if (isLive()) soundStage().start(clip, this, SoundStage::Role::Clip);
}

void AudioSource::playOneShot(Sound sound) {
    if (isLive()) soundStage().start(sound, this, SoundStage::Role::OneShot);
}

void AudioSource::stop() {
    // Unlike the two starts, this does not ask isLive(), so onDisable() reaches the stage whatever
    // that would answer.
    soundStage().stop(*this);
}

bool AudioSource::isPlaying() const {
    return soundStage().isPlaying(*this);
}

void playSound(const Sound& sound) {
    soundStage().start(sound, nullptr, SoundStage::Role::Loose);
}

}  // namespace hw
