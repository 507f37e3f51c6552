#pragma once

#include <SDL_mixer.h>

#include <array>

#include "platform/sound/sound_stage.hpp"

namespace hw {

struct Recipe;

/// Plays the stage's effects on the mixer's channels, and thins out a crowd of the same sound.
class EffectPlayer {
public:
    EffectPlayer();
    ~EffectPlayer();

    void follow(const SoundStage& stage);

private:
    struct Clip {
        std::vector<float> stereo;
        Mix_Chunk chunk{};
        std::optional<Uint64> lastStart;
    };

    struct Channel {
        std::uint64_t voice = 0;
        const Clip* clip = nullptr;
        bool loops = false;
    };

    Clip& clipOf(const Recipe& recipe);
    void start(const SoundStage::Voice& voice, Clip& clip, float volume);
    void updateChannel(int index, const SoundStage& stage);

    std::map<const Recipe*, Clip> clips_;
    std::array<Channel, 32> channels_;
    std::uint64_t lastVoice_ = 0;
};

}  // namespace hw
