#pragma once

#include <map>

#include "platform/scene/world.hpp"
#include "platform/sound/sound.hpp"

namespace hw {

class AudioSource;

/// Knows what is sounding, with or without a sound device; the audio output only follows it.
class SoundStage : public System {
public:
    enum class Role { Clip, OneShot, Loose };

    struct Voice {
        std::uint64_t id;  ///< Rises with every start.
        Sound sound;
        Ref<AudioSource> source;
        Role role;
        double endsAt;

        bool loops() const;
    };

    /// Of sounds without a source, such as a button's click. Keep it at the player's effects volume.
    float looseVolume = 1;

    /// An empty sound plays nothing, and an unknown one is an error. A clip replaces its source's last.
    void start(const Sound& sound, AudioSource* source, Role role);
    void stop(const AudioSource& source);
    bool isPlaying(const AudioSource& source) const;

    const std::vector<Voice>& voices() const { return voices_; }
    float volumeOf(const Voice& voice) const;

    /// The newest voice that is music, if any; only that one is heard.
    const Voice* musicVoice() const;
    /// The name of the music that is playing, if any.
    std::string music() const;
    int timesPlayed(const std::string& name) const;

    void run(Phase phase) override;

private:
    std::vector<Voice> voices_;
    std::uint64_t lastId_ = 0;
    std::map<std::string, int> timesPlayed_;
};

inline SoundStage& soundStage() {
    return world().system<SoundStage>();
}

}  // namespace hw
