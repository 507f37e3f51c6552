/*
 * Checks sound from the recipe to the device: the samples made for the effects and notes, the
 * bytes of a written MIDI file, and playing with and without a device.
 */
#include <cmath>
#include <cstdlib>

#include "platform/audio/audio_output.hpp"
#include "platform/audio/midi_file.hpp"
#include "platform/audio/synthesiser.hpp"
#include "platform/base/json.hpp"
#include "platform/sound/audio_source.hpp"
#include "platform/sound/sound_library.hpp"
#include "support/world_test.hpp"

namespace hw {
namespace {

TEST(Synthesiser, EveryEffectIsAtItsLevelWithoutClippingOrAClick) {
    for (const auto& [name, recipe] : SoundLibrary::shipped().effects()) {
        const std::vector<float> samples = synthesise(recipe);
        EXPECT_NEAR(loudestLevel(samples), recipe.level, 3) << name;
        EXPECT_TRUE(std::ranges::all_of(samples, [](float sample) { return std::abs(sample) < 0.9f; })) << name;
        // A sound that starts or ends away from zero jumps there from silence, which is heard as a
        // click.
        EXPECT_LT(std::abs(samples.front()) + std::abs(samples.back()), 0.01f) << name;
    }
}

TEST(Synthesiser, ANoteHasItsPitch) {
    const std::vector<float> samples =
        synthesise(readRecipe(Json::parse(R"({"layers": [{"wave": "sine", "notes": "A5", "time": 1}]})")));
    int cycles = 0;
    // Counts the upward passes through zero, one for each cycle. The note lasts one second, so the
    // count is its frequency: 880 for A5.
    for (size_t i = 1; i < samples.size(); ++i) cycles += samples[i - 1] < 0 && samples[i] >= 0;
    EXPECT_NEAR(cycles, 880, 1);
}

TEST(MidiFile, RoundsFollowOneAnotherWithoutAGap) {
    using namespace std::string_literals;
    // The note and seven rests make eight steps of 24 ticks, 192 in all, the same as 22 and 170.
    const Score score = readScore(Json::parse(R"({"chords": "C", "tracks": [{"melody": "C4 . . . . . . ."}]})"));
    // Each round: the note for 22 ticks, then 170 ticks (0x81 0x2A) of rest.
    const std::string round = "\x90\x3C\x64\x16\x80\x3C\x00\x81\x2A"s;
    // The suffix keeps the zero bytes in the string. The file must end with two rounds and the
    // end-of-track mark.
    EXPECT_TRUE(writeMidiFile(score, 2).ends_with(round + round + "\xFF\x2F\x00"s));
}

using Output = WorldTest;

TEST_F(Output, PlaysOnADeviceAndStaysSilentWithout) {
    for (const auto& [driver, opens] : {std::pair{"dummy", true}, {"none", false}}) {
        // SDL reads the variable when audio is opened, so it has to be set before the output is
        // made.
        setenv("SDL_AUDIODRIVER", driver, 1);
        AudioOutput output;
        EXPECT_EQ(output.isOpen(), opens);
        playSound("Wave");
        // Without a device the same calls must still go through.
        for (const auto& [name, recipe] : SoundLibrary::shipped().effects()) playSound(name);
        output.update(world());
        runSeconds(1);
        output.update(world());
    }
}

}  // namespace
}  // namespace hw
