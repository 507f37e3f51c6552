#pragma once

#include "platform/scene/component.hpp"
#include "platform/sound/sound.hpp"

namespace hw {

/// Plays its clip, and any number of one-shots over it. Sounds have no place in the world and ignore
/// the time scale. They end when the source is switched off.
class AudioSource : public Component {
public:
    Sound clip;
    /// From 0 to 1; a change is heard at once.
    float volume = 1;
    bool loop = false;
    /// Plays the clip whenever the source comes to life.
    bool playOnEnable = false;

    void describe(Fields& fields) override;
    void onEnable() override;
    void onDisable() override;

    /// Starts the clip from its beginning.
    void play();
    void playOneShot(Sound sound);
    /// Ends the clip and the one-shots.
    void stop();
    bool isPlaying() const;
};

/// Plays an effect on no source, at the `looseVolume` of the SoundStage.
void playSound(const Sound& sound);

}  // namespace hw
