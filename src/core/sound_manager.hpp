#pragma once

#include "platform/scene/component.hpp"
#include "platform/scene/record.hpp"
#include "platform/sound/sound.hpp"

namespace hw {

class AudioSource;
class Slider;
class Text;
class Toggle;

/// A clip under the name by which the game asks for it.
struct SoundInfo {
    std::string Name;
    Sound audioClip;
    HW_RECORD(SoundInfo, Name, audioClip);
};

/// Plays the music and the effects by name, and keeps the settings window's choices in the local save.
/// A name that its list does not carry is looked up among the clips' own names; an unknown one is silent.
class SoundManager : public Component {
public:
    Ref<Toggle> Qualty;  ///< on is 60 frames a second
    Ref<Toggle> Shake;
    Ref<Slider> BGM, FXM;
    Ref<Text> BGM_text, FXM_text;
    List<SoundInfo> BackGround, UiFx, GeneralFx, SpellFX;
    Ref<AudioSource> MusicSource;
    List<Ref<AudioSource>> FxSource;

    void describe(Fields& fields) override;
    void start() override;

    void GetMusic(std::string_view Name);
    void StartMusic(const Sound& Clip);
    void getSkillFX(std::string_view Name) { playEffect(SpellFX, Name); }
    void getUiFX(std::string_view Name) { playEffect(UiFx, Name); }
    void getGeneralFx(std::string_view Name) { playEffect(GeneralFx, Name); }
    /// On the first idle source, or else over whatever the first one plays.
    void StartFX(const Sound& Clip);

    void BGM_Slider();
    void FXM_Slider();
    void ShakeSetting(Ref<Toggle> toggle);

private:
    void playEffect(const List<SoundInfo>& clips, std::string_view name);
    void applyVolumes();
};

}  // namespace hw
