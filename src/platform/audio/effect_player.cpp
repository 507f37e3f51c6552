/*
 * Starts a mixer channel for each new effect voice on the stage and keeps running channels in step
 * with the stage's volumes. Sounds are synthesised on first use and then kept per recipe. Channels
 * are updated before new voices start, so those that have ended are free again.
 */
#include "platform/audio/effect_player.hpp"

#include <SDL_timer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/synthesiser.hpp"
#include "platform/sound/sound_library.hpp"

namespace hw {
namespace {

constexpr Uint64 kShortestRepeatMilliseconds = 45;
constexpr int kMostOfOneSound = 4;
constexpr int kFadeMilliseconds = 60;

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

EffectPlayer::EffectPlayer() {
    Mix_AllocateChannels(static_cast<int>(channels_.size()));
}

EffectPlayer::~EffectPlayer() {
    // The mixer reads sample memory owned by the clips, so it must stop before they are destroyed.
    Mix_HaltChannel(-1);
}

void EffectPlayer::follow(const SoundStage& stage) {
    for (int i = 0; i < std::ssize(channels_); ++i) updateChannel(i, stage);
    for (const SoundStage::Voice& voice : stage.voices()) {
        // Relies on ids rising along the list. The mark moves on even when a voice is dropped or
        // has no recipe, so it is not tried again on a later update.
        if (voice.id <= lastVoice_) continue;
        lastVoice_ = voice.id;
        const Recipe* recipe = SoundLibrary::shipped().effect(voice.sound.name());
        if (recipe) start(voice, clipOf(*recipe), stage.volumeOf(voice));
    }
}

// The chunk points into the clip's own samples, and map entries do not move when others are added,
// so playing channels stay valid.
EffectPlayer::Clip& EffectPlayer::clipOf(const Recipe& recipe) {
    const auto [entry, isNew] = clips_.try_emplace(&recipe);
    Clip& clip = entry->second;
    if (isNew) {
        for (const float sample : synthesise(recipe)) clip.stereo.insert(clip.stereo.end(), 2, sample);
        clip.chunk.abuf = reinterpret_cast<Uint8*>(clip.stereo.data());
        clip.chunk.alen = static_cast<Uint32>(clip.stereo.size() * sizeof(float));
        clip.chunk.volume = MIX_MAX_VOLUME;
    }
    return clip;
}

// Drops a one-shot that comes under 45 ms after the last start of its clip or would be a fifth
// copy; loops are let through. When all channels are taken, the oldest one-shot gives way, and a
// loop does so only if every channel loops.
void EffectPlayer::start(const SoundStage::Voice& voice, Clip& clip, float volume) {
    const Uint64 now = SDL_GetTicks64();
    const bool crowded = (clip.lastStart && now - *clip.lastStart < kShortestRepeatMilliseconds) ||
                         std::ranges::count(channels_, &clip, &Channel::clip) >= kMostOfOneSound;
    if (crowded && !voice.loops()) return;

    // A free channel has voice 0, so it goes before the oldest sound.
    const auto channel =
        std::ranges::min_element(channels_, {}, [](const Channel& c) { return std::pair(c.loops, c.voice); });
    const auto index = static_cast<int>(channel - channels_.begin());
    *channel = {voice.id, &clip, voice.loops()};
    clip.lastStart = now;
    Mix_HaltChannel(index);
    Mix_Volume(index, mixerVolume(volume));
    Mix_PlayChannel(index, &clip.chunk, voice.loops() ? -1 : 0);
}

void EffectPlayer::updateChannel(int index, const SoundStage& stage) {
    Channel& channel = channels_[index];
    if (!channel.clip) return;
    const auto voice = std::ranges::find(stage.voices(), channel.voice, &SoundStage::Voice::id);
    if (!Mix_Playing(index)) {
        channel = {};
    } else if (voice == stage.voices().end()) {
        // The channel stays taken during the fade and is released once the mixer reports that it
        // has stopped.
        Mix_FadeOutChannel(index, kFadeMilliseconds);
    } else {
        Mix_Volume(index, mixerVolume(stage.volumeOf(*voice)));
    }
}

}  // namespace hw
