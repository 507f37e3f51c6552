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

Mix_Music* loadPiece(const Score* score) {
    const std::string file = writeMidiFile(*score, static_cast<int>(std::ceil(kFileSeconds / score->length())));
    Mix_Music* music = Mix_LoadMUSType_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), MUS_MID, 1);
    if (!music) Log::warn("Cannot play music; is timgm6mb-soundfont installed? ({})", Mix_GetError());
    return music;
}

}  // namespace

MusicPlayer::MusicPlayer() {
    if (access(kSoundFont, R_OK) == 0) Mix_SetSoundFonts(kSoundFont);
    Mix_Init(MIX_INIT_MID);
}

MusicPlayer::~MusicPlayer() {
    Mix_HaltMusic();
    for (const auto& [score, piece] : pieces_) Mix_FreeMusic(piece.get());
}

void MusicPlayer::follow(const SoundStage& stage) {
    const Score* wanted = nullptr;
    float volume = 0;
    for (const SoundStage::Voice& voice : stage.voices()) {
        if (const Score* score = SoundLibrary::shipped().music(voice.sound.name())) {
            wanted = score;
            volume = stage.volumeOf(voice);
        }
    }
    if (playing_ && playing_ != wanted) {
        Mix_FadeOutMusic(kFadeMilliseconds);
        playing_ = nullptr;
    }
    if (!wanted) return;
    if (playing_ || !Mix_PlayingMusic()) Mix_VolumeMusic(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    if (!playing_) startWhenReady(*wanted);
}

void MusicPlayer::startWhenReady(const Score& score) {
    std::shared_future<Mix_Music*>& piece = pieces_[&score];
    if (!piece.valid()) piece = std::async(std::launch::async, loadPiece, &score);
    if (Mix_PlayingMusic() || piece.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    if (piece.get()) Mix_PlayMusic(piece.get(), -1);
    playing_ = &score;
}

}  // namespace hw
