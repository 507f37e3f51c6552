/*
 * Applies the saved sound, frame rate and shake settings at the start, and plays music and effects
 * by name. The slider handlers pass through applyVolumes, which sets all volumes and percentages
 * from the sliders, and then store the new value. Effects share a set of sources, while music has
 * one of its own.
 */
#include "core/sound_manager.hpp"

#include "core/gamemanger.hpp"
#include "platform/base/log.hpp"
#include "platform/scene/fields.hpp"
#include "platform/sound/audio_source.hpp"
#include "platform/sound/sound_stage.hpp"
#include "platform/storage/storage.hpp"
#include "platform/text/number_format.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "platform/visuals/frame_rate_manager.hpp"

namespace hw {
namespace {

/// The music's volume at a full slider.
constexpr float kMusicShare = 0.45f;

// A listed name wins even if its clip is empty. An empty Sound tests as false, which is how the
// callers stay silent.
Sound clipNamed(const List<SoundInfo>& clips, std::string_view name) {
    const auto listed = std::ranges::find(clips, name, &SoundInfo::Name);
    if (listed != clips.end()) return listed->audioClip;
    const Sound own{std::string(name)};
    return own.exists() ? own : Sound();
}

std::string percentText(float share) {
    return formatFixed(share * 100, 0) + "%";
}

}  // namespace

HW_COMPONENT(SoundManager);

void SoundManager::describe(Fields& fields) {
    HW_FIELDS(Qualty, Shake, BGM, FXM, BGM_text, FXM_text, BackGround, UiFx, GeneralFx, SpellFX, MusicSource, FxSource);
    HW_OPERATIONS(BGM_Slider, FXM_Slider, ShakeSetting);
}

void SoundManager::start() {
    const SaveFile& save = localSave();
    // The slider's own value is the fallback when nothing is saved yet.
    BGM->setValueSilently(save.load("BGM", BGM->value()));
    FXM->setValueSilently(save.load("FXM", FXM->value()));
    applyVolumes();
    // Without a saved choice, the frame rate and the toggle stay as they are. Any saved value
    // other than 60 means 30.
    if (save.exists("Quality")) {
        const bool smooth = save.load<int>("Quality") == 60;
        world().system<FrameRateManager>().setTargetRate(smooth ? 60 : 30);
        Qualty->setOnSilently(smooth);
    }
    hub().Shakeis = save.load("Shake", true);
    Shake->setOnSilently(hub().Shakeis);
}

void SoundManager::applyVolumes() {
    BGM_text->setText(percentText(BGM->value()));
    FXM_text->setText(percentText(FXM->value()));
    // A slider at 0.5 shows 50% but plays music at 0.5 * 0.45 = 0.225, while effects play at the
    // full slider value.
    MusicSource->volume = BGM->value() * kMusicShare;
    for (const Ref<AudioSource>& source : FxSource) source->volume = FXM->value();
    world().system<SoundStage>().looseVolume = FXM->value();
}

void SoundManager::GetMusic(std::string_view Name) {
    if (const Sound clip = clipNamed(BackGround, Name)) {
        Log::info("MUSIC NAME : {}", Name);
        StartMusic(clip);
    }
}

// Starts the clip from the beginning, even if it is the one already playing.
void SoundManager::StartMusic(const Sound& Clip) {
    MusicSource->stop();
    MusicSource->clip = Clip;
    MusicSource->loop = true;
    MusicSource->play();
}

void SoundManager::playEffect(const List<SoundInfo>& clips, std::string_view name) {
    if (const Sound clip = clipNamed(clips, name)) StartFX(clip);
}

void SoundManager::StartFX(const Sound& Clip) {
    const auto idle =
        std::ranges::find_if(FxSource, [](const Ref<AudioSource>& source) { return !source->isPlaying(); });
    (idle == FxSource.end() ? FxSource[0] : *idle)->playOneShot(Clip);
}

void SoundManager::BGM_Slider() {
    applyVolumes();
    localSave().save("BGM", BGM->value());
}

void SoundManager::FXM_Slider() {
    applyVolumes();
    localSave().save("FXM", FXM->value());
}

void SoundManager::ShakeSetting(Ref<Toggle> toggle) {
    // The live flag takes effect at once; the saved one is read back by start.
    hub().Shakeis = toggle->isOn();
    localSave().save("Shake", toggle->isOn());
}

}  // namespace hw
