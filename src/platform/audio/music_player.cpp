/*
 * Follows the stage's music voice: fades out the old piece, loads the new one on another thread
 * and starts it when both are done. The switch takes several updates, so follow must keep being
 * called. `voice_` is 0 while no wanted piece has been taken up.
 */
#include "platform/audio/music_player.hpp"

#include <unistd.h>

#include <cmath>

#include "platform/audio/midi_file.hpp"
#include "platform/base/log.hpp"
#include "platform/sound/sound_library.hpp"

namespace hw {
namespace {

/// The scores are balanced for this font.
constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
/// The MIDI player pauses between its own loops, so a file holds this many seconds of rounds.
constexpr float kFileSeconds = 600;
constexpr int kFadeMilliseconds = 250;

}  // namespace

MusicPlayer::MusicPlayer() {
    if (access(kSoundFont, R_OK) == 0) Mix_SetSoundFonts(kSoundFont);
    Mix_Init(MIX_INIT_MID);
}

MusicPlayer::~MusicPlayer() {
    Mix_HaltMusic();
}

void MusicPlayer::follow(const SoundStage& stage) {
    const SoundStage::Voice* wanted = stage.musicVoice();
    if (!wanted || wanted->id != voice_) {
        if (Mix_FadingMusic() != MIX_FADING_OUT) Mix_FadeOutMusic(kFadeMilliseconds);
        voice_ = 0;
    }
    if (!wanted) return;
    // A piece that is fading for a newer voice keeps its old volume; once it is silent, the volume
    // is set ready for the next.
    if (wanted->id == voice_ || !Mix_PlayingMusic()) {
        Mix_VolumeMusic(static_cast<int>(std::lround(stage.volumeOf(*wanted) * MIX_MAX_VOLUME)));
    }
    if (wanted->id != voice_) changeTo(wanted->id, *SoundLibrary::shipped().music(wanted->sound.name()));
}

MusicPlayer::Piece MusicPlayer::load(const Score* score) {
    // A score of 48 seconds needs 12.5 rounds to fill the file, so it gets 13.
    const std::string file = writeMidiFile(*score, static_cast<int>(std::ceil(kFileSeconds / score->length())));
    Piece piece(Mix_LoadMUSType_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), MUS_MID, 1));
    if (!piece) Log::warn("Cannot play music; is timgm6mb-soundfont installed? ({})", Mix_GetError());
    return piece;
}

// One load runs at a time. If the wanted voice changes meanwhile, the finished piece is not
// played, and the next call begins loading the right one.
void MusicPlayer::changeTo(std::uint64_t voice, const Score& score) {
    if (!nextPiece_.valid()) {
        nextPiece_ = std::async(std::launch::async, load, &score);
        nextVoice_ = voice;
    }
    if (Mix_PlayingMusic() || nextPiece_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // This frees the previous piece, which is why the music must have stopped first.
    piece_ = nextPiece_.get();
    if (nextVoice_ != voice) return;  // overtaken by a newer request
    if (piece_) Mix_PlayMusic(piece_.get(), -1);
    // Set even when loading failed, so a piece that cannot be played is not loaded again on every
    // update.
    voice_ = voice;
}

}  // namespace hw
