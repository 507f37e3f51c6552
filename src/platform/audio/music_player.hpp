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
    struct Free {
        void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
    };
    using Piece = std::unique_ptr<Mix_Music, Free>;

    static Piece load(const Score* score);
    void changeTo(std::uint64_t voice, const Score& score);

    /// Loaded afresh for each voice: the MIDI player does not start a stopped piece cleanly.
    Piece piece_;
    std::uint64_t voice_ = 0;
    std::future<Piece> nextPiece_;
    std::uint64_t nextVoice_ = 0;
};

}  // namespace hw
