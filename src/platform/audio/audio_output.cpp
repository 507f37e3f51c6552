/*
 * Opens the sound device and passes the world's SoundStage to the effect and music players on each
 * update. The finished mix then goes through a limiter, which the mixer calls back for every
 * buffer. Without a device there are no players, and the other methods return at once.
 */
#include "platform/audio/audio_output.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/effect_player.hpp"
#include "platform/audio/music_player.hpp"
#include "platform/audio/synthesiser.hpp"
#include "platform/base/log.hpp"

namespace hw {
namespace {

constexpr int kBufferFrames = 1024;

/// Turns the whole mix down for a moment when a crowd of effects would clip it.
struct Limiter {
    static constexpr float kCeiling = 0.95f;
    // Left and right samples alternate and each one counts as a step, so the gain recovers by 2 a
    // second: from 0.5 to 1 takes a quarter of a second.
    static constexpr float kRecoveryPerSample = 2.0f / (2 * kSampleRate);

    float gain = 1;

    static void process(void* self, Uint8* stream, int size) {
        float& gain = static_cast<Limiter*>(self)->gain;
        for (float& sample : std::span(reinterpret_cast<float*>(stream), size / sizeof(float))) {
            gain = std::min(gain + kRecoveryPerSample, 1.0f);
            // The gain drops at once: a sample of 1.9 brings it to 0.5, and the following samples
            // climb back from there.
            if (std::abs(sample) * gain > kCeiling) gain = kCeiling / std::abs(sample);
            sample *= gain;
        }
    }
};

}  // namespace

struct AudioOutput::Players {
    Limiter limiter;
    EffectPlayer effects;
    MusicPlayer music;
};

AudioOutput::AudioOutput() {
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!started || Mix_OpenAudioDevice(kSampleRate, AUDIO_F32SYS, 2, kBufferFrames, nullptr, 0) != 0) {
        Log::info("No sound device, so the game is silent ({})", SDL_GetError());
        if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    players_ = std::make_unique<Players>();
    Mix_SetPostMix(Limiter::process, &players_->limiter);
}

AudioOutput::~AudioOutput() {
    if (!isOpen()) return;
    // The callback holds a pointer into the players, so it is unhooked before they go. They go
    // before the mixer closes because their destructors still call it.
    Mix_SetPostMix(nullptr, nullptr);
    players_.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::update(World& world) {
    if (!isOpen()) return;
    const SoundStage& stage = world.system<SoundStage>();
    players_->effects.follow(stage);
    players_->music.follow(stage);
}

}  // namespace hw
