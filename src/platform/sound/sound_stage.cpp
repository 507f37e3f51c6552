/*
 * Keeps the list of sounding voices by the clock alone. start() computes when a voice will end,
 * and run() drops it once that time has passed, unless its source loops it. Voices are appended
 * and erased without reordering, so the list stays in order of their start.
 */
#include "platform/sound/sound_stage.hpp"

#include <algorithm>

#include "platform/base/log.hpp"
#include "platform/scene/time.hpp"
#include "platform/sound/audio_source.hpp"
#include "platform/sound/sound_library.hpp"

namespace hw {

bool SoundStage::Voice::loops() const {
    // Asks the source anew each time: when `loop` is switched off after the clip's first end, the
    // voice goes in the next clean-up.
    return role == Role::Clip && source && source->loop;
}

void SoundStage::start(const Sound& sound, AudioSource* source, Role role) {
    if (role == Role::Clip) {
        // Happens before the sound is checked, so starting an empty or unknown clip still silences
        // the previous one.
        std::erase_if(voices_, [&](const Voice& voice) { return voice.role == role && voice.source == source; });
    }
    if (!sound) return;
    if (!sound.exists()) return Log::error("There is no sound \"{}\"", sound.name());
    voices_.push_back({++lastId_, sound, source, role, Time::realSinceStart() + sound.length()});
    ++timesPlayed_[sound.name()];
}

void SoundStage::stop(const AudioSource& source) {
    std::erase_if(voices_, [&](const Voice& voice) { return voice.source == &source; });
}

bool SoundStage::isPlaying(const AudioSource& source) const {
    return std::ranges::any_of(voices_, [&](const Voice& voice) { return voice.source == &source; });
}

float SoundStage::volumeOf(const Voice& voice) const {
    return std::clamp(voice.source ? voice.source->volume : looseVolume, 0.0f, 1.0f);
}

// The last match is the newest. The pointer leads into `voices_` and may dangle after the next
// start(), stop() or run().
const SoundStage::Voice* SoundStage::musicVoice() const {
    const Voice* newest = nullptr;
    for (const Voice& voice : voices_) {
        if (SoundLibrary::shipped().music(voice.sound.name())) newest = &voice;
    }
    return newest;
}

std::string SoundStage::music() const {
    const Voice* voice = musicVoice();
    return voice ? voice->sound.name() : "";
}

int SoundStage::timesPlayed(const std::string& name) const {
    const auto entry = timesPlayed_.find(name);
    return entry == timesPlayed_.end() ? 0 : entry->second;
}

void SoundStage::run(Phase phase) {
    if (phase != Phase::Services) return;
    // Several frames may run between two looks of the output, which must not miss a short click.
    constexpr double kLinger = 0.07;
    const double now = Time::realSinceStart();
    // A click of 0.05 seconds started at 10 stays until 10.12, and isPlaying() is true until it is
    // removed.
    std::erase_if(voices_, [now](const Voice& voice) { return now >= voice.endsAt + kLinger && !voice.loops(); });
}

}  // namespace hw
