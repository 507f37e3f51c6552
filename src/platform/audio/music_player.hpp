#pragma once

#include <SDL_mixer.h>

#include <future>

#include "platform/sound/sound_stage.hpp"

namespace hw {

struct Score;

/// Plays the stage's newest music as MIDI. A piece is prepared in the background while the one before fades.
class MusicPlayer {
public:
    MusicPlayer();
    ~MusicPlayer();

    void follow(const SoundStage& stage);

private:
    void startWhenReady(const Score& score);

    const Score* playing_ = nullptr;
    std::map<const Score*, std::shared_future<Mix_Music*>> pieces_;
};

}  // namespace hw
