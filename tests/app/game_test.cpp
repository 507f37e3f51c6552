/*
 * Checks how the game starts: inside this process through Game, and as the built program run by a
 * shell, whose exit status and joined output are compared. The tests share the fixture's way of
 * naming a home folder, which is removed after each of them.
 */
#include "app/game.hpp"

#include <sys/wait.h>

#include <filesystem>

#include "platform/storage/localization.hpp"
#include "platform/storage/storage.hpp"
#include "support/world_test.hpp"

namespace hw {
namespace {

namespace fs = std::filesystem;

class GameStartTest : public testing::Test {
protected:
    ~GameStartTest() override { fs::remove_all(home); }

    struct Outcome {
        int status;
        std::string output;
    };

    /// Runs a program of the build folder on a machine without a display.
    static Outcome runProgram(const std::string& command, const std::string& environment = "") {
        // The program is looked for beside the running test binary, so the working directory does
        // not matter.
        const std::string folder = fs::read_symlink("/proc/self/exe").parent_path();
        const std::string line = fmt::format(
            "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=/nonexistent {} '{}'/{} 2>&1",
            environment, folder, command);
        FILE* pipe = popen(line.c_str(), "r");
        std::string output;
        // The character is kept as an int, so that a byte of 0xFF is not taken for EOF.
        for (int letter; (letter = std::fgetc(pipe)) != EOF;) output += static_cast<char>(letter);
        const int status = pclose(pipe);
        // A program ended by a signal gives -1, which the tests' status checks refuse.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
    }

    ErrorWatch errors;
    std::string home = fs::temp_directory_path() / fmt::format("hearthwall-start-{}", getpid());
};

TEST_F(GameStartTest, AHomeFolderServesOneGameAtATimeAndOutlastsIt) {
    const GameOptions options{.home = home, .language = Language::Korean, .firstScene = ""};
    std::string deviceId;
    {
        const Game game(options);
        deviceId = storage().deviceId();
        EXPECT_EQ(currentLanguage(), Language::Korean);
        EXPECT_TRUE(game.embeddedServer());
        EXPECT_THROW(Game{options}, std::runtime_error);
    }
    // The first game was destroyed at the end of the block, so the home is free again and must
    // still yield the device id stored there.
    const Game game(options);
    EXPECT_EQ(storage().deviceId(), deviceId);
}

TEST_F(GameStartTest, WithoutADisplayOrOpenGlItSaysSoInOneLine) {
    for (const auto& [environment, expected] :
         {std::pair{"", "no display"}, {"SDL_VIDEODRIVER=dummy", "OpenGL ES 3"}}) {
        // The extra setting follows env's -u options, so the second case puts SDL_VIDEODRIVER back
        // after it was unset.
        const Outcome outcome = runProgram("hearthwall --home " + home, environment);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_NE(outcome.output.find(expected), std::string::npos) << outcome.output;
        EXPECT_EQ(std::ranges::count(outcome.output, '\n'), 1) << outcome.output;
    }
}

TEST_F(GameStartTest, WrongOptionsAreRefusedByName) {
    for (const std::string option : {"--language", "--server"}) {
        const Outcome outcome = runProgram("hearthwall " + option + " nonsense");
        EXPECT_GT(outcome.status, 0);
        EXPECT_NE(outcome.output.find(option), std::string::npos) << outcome.output;
    }
}

}  // namespace
}  // namespace hw
