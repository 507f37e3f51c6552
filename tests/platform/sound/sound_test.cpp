/*
 * Checks playback in a running world and the reading of sound data without one. The playback tests
 * drive an AudioSource and look at the voices and music that the shared sound stage reports. The
 * others turn JSON into scores or libraries and compare the notes or the error text.
 */
#include "platform/base/data_files.hpp"
#include "platform/scene/time.hpp"
#include "platform/sound/audio_source.hpp"
#include "platform/sound/sound_library.hpp"
#include "platform/sound/sound_stage.hpp"
#include "support/world_test.hpp"

namespace hw {
namespace {

using Sounds = WorldTest;

TEST_F(Sounds, OneShotsOverlapAndEndInRealTime) {
    const Ref<AudioSource> source = buildObject(R"({"AudioSource": {}})")->get<AudioSource>();
    // Stopped game time must not hold up the sounds: one of the two ends within half a second and
    // the other within a whole one.
    Time::setScale(0);
    source->playOneShot("Explosion");
    source->playOneShot("Click");
    EXPECT_EQ(soundStage().voices().size(), 2u);
    runSeconds(0.5f);
    EXPECT_EQ(soundStage().voices().size(), 1u);
    runSeconds(0.5f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(Sounds, MusicLoopsUntilReplacedOrItsSourceGoes) {
    const Ref<Object> object = buildObject(R"({"AudioSource": {"clip": "Wave", "loop": true, "playOnEnable": true}})");
    // One second past the length of the clip, music still playing shows that it has looped.
    runSeconds(Sound("Wave").length() + 1);
    EXPECT_EQ(soundStage().music(), "Wave");

    object->get<AudioSource>()->clip = "WaveBoss";
    // The new clip takes the place of the old one, so there is one voice and not two.
    object->get<AudioSource>()->play();
    EXPECT_EQ(soundStage().music(), "WaveBoss");
    EXPECT_EQ(soundStage().voices().size(), 1u);

    destroy(object);
    runFrames();
    EXPECT_EQ(soundStage().music(), "");
}

TEST_F(Sounds, AnUnknownNameIsAnError) {
    // Names are matched by case, so "wave" is not "Wave". In data this throws, while playSound
    // below just logs the name.
    EXPECT_THROW(buildObject(R"({"AudioSource": {"clip": "wave"}})"), DataError);
    playSound("Nothing");
    EXPECT_NE(errors.take().find("Nothing"), std::string::npos);
}

TEST(Scores, PatternsFollowTheChords) {
    const Score score = readScore(Json::parse(
        R"({"steps": 3, "chords": "C F#m", "tracks": [{"from": "E3", "pattern": "0 13 -"}, {"melody": "Bb4 - - | - . ."}]})"));
    // Writes each note as step:key x length, so "1:64x2" is key 64 from step 1 for two steps.
    const auto written = [&](int track) {
        std::string text;
        for (const Score::Note& n : score.tracks[track].notes) text += fmt::format("{}:{}x{} ", n.step, n.key, n.steps);
        return text;
    };
    // Each chord lasts 3 steps and restarts the pattern. Its tones count up from the lowest root
    // at or above E3 (52): for C, tone 0 is 60, and "13" sounds tones 1 and 3, 64 and 72. For F#m
    // the root is 54, giving 57 and 66. The dash holds them for a second step.
    EXPECT_EQ(written(0), "0:60x1 1:64x2 1:72x2 3:54x1 4:57x2 4:66x2 ");
    // Bb4 is held by three dashes, across the bar line, which takes up no step of its own. The
    // dots are silent.
    EXPECT_EQ(written(1), "0:70x4 ");
}

TEST(SoundFiles, MistakesNameTheFileAndTheSound) {
    const std::pair<std::string, const char*> cases[] = {
        {"effects", R"({"base": "Bad"})"},
        {"effects", R"({"base": "Missing"})"},
        {"effects", R"({"layers": [{"wave": "sine", "hertz": 1}]})"},
        {"effects", R"({"layers": [{"wave": "sine"}], "echo": [0.1, 1]})"},
        {"music", R"({"chords": "C", "tracks": [{"melody": "C4 - -"}]})"},
        {"music", R"({"chords": "H"})"}};
    for (const auto& [file, json] : cases) {
        // Both files start empty on each pass, so that the one entry provided below is the sole
        // cause of an error.
        DataFiles::provide("effects", "{}");
        DataFiles::provide("music", "{}");
        // Doubled braces are literal ones for fmt, so the text becomes an object whose entry "Bad"
        // is the faulty JSON. The first case thereby names itself as its base.
        DataFiles::provide(file, fmt::format(R"({{"Bad": {}}})", json));
        try {
            SoundLibrary({"effects"}, {"music"});
            // Reached if the library accepts the data, which would otherwise pass unnoticed.
            ADD_FAILURE() << json;
        } catch (const DataError& error) {
            EXPECT_TRUE(std::string_view(error.what()).starts_with(file + ": Bad: ")) << error.what();
        }
        DataFiles::forgetProvided();
    }
}

}  // namespace
}  // namespace hw
