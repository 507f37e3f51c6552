// Plays the shipped game: the start, a late wave without and with drawing, and a long session.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <numeric>

#include "app/game.hpp"
#include "backend/network_manager.hpp"
#include "core/content_manager.hpp"
#include "core/gamemanger.hpp"
#include "defence/defence_ui_manager.hpp"
#include "defence/enemy_manager.hpp"
#include "heroes/player_info.hpp"
#include "platform/audio/audio_output.hpp"
#include "platform/render/batch.hpp"
#include "platform/render/offscreen.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/scene/time.hpp"
#include "support/game/game_test.hpp"
#include "units/castle_unit.hpp"

namespace hw {
namespace {

constexpr int kLateWave = 4000;
constexpr int kLateWaveFrames = 60 * 150;  // by then its last enemy has come
constexpr int kFramesPerSample = 60;

double secondsNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// What this thread has had of a core, so that a busy machine does not count against a frame.
double threadMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

/// A line of /proc/self/status.
double megabytes(std::string_view label) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(label)) return std::stod(line.substr(label.size())) / 1024;
    }
    return 0;
}

double percentile(std::vector<double> values, std::size_t percent) {
    std::ranges::sort(values);
    return values[values.size() * percent / 100];
}

void report(const char* name, double value, const char* unit, int decimals = 2) {
    fmt::print("{} {:.{}f} {}\n", name, value, decimals, unit);
}

/// Puts a defence of this level on each of the 32 slots, through the kingdom's own records.
void fillFormation(GamePlayer& player, int level, int tier) {
    DefenceUIManager& kingdom = *hub().defenceUIManager;
    for (const Family family : {Family::Tower, Family::Unit, Family::Boss}) {
        for (int kind = 0; kind < kindsOf(family); ++kind) {
            const DefenceProgress progress = kingdom.progressOf({family, kind});
            progress.level = level;
            progress.tier = tier;
        }
    }
    constexpr int kFirstTrap = 12, kLines = 3, kSlotsPerLine = 10;
    kingdom.Wisdomsave.BuildLevel[0] = 8;  // the hall's level opens the lines, and sets the size of a wave
    kingdom.UnitSave = {{0, 30, Family::Boss}, {5, 31, Family::Boss}};
    for (int line = 0; line < kLines; ++line) {
        const int first = line * kSlotsPerLine;
        for (int i = 0; i < 4; ++i) kingdom.UnitSave.push_back({line * 4 + i, first + i, Family::Tower});
        for (int i = 0; i < 2; ++i)
            kingdom.UnitSave.push_back({kFirstTrap + line * 2 + i, first + 4 + i, Family::Tower});
        for (int i = 0; i < 4; ++i) kingdom.UnitSave.push_back({(line * 4 + i) / 2, first + 6 + i, Family::Unit});
    }
    kingdom.SaveDefence(0, 0);
    player.wait(1s);
    player.restartGame();
    player.wait(10s);
    if (player.isShown("OfflineIncome")) player.click("OfflineIncome/Confirm");
}

void startLateWave(GamePlayer& player) {
    // Far too weak, so that few enemies die and the field fills.
    constexpr int kHeroLevel = 30, kDefenceLevel = 3;
    player.startAs({.userName = "Ann", .level = kHeroLevel, .wave = kLateWave});
    fillFormation(player, kDefenceLevel, 3);
    player.click("WaveMenu/Start");
}

/// The wall is kept whole, so that the whole wave piles up before it.
void stepLateWave() {
    CastleUnit& castle = *hub().enemyManager->castleUnit;
    castle.castleInfo.HP = castle.OriHP = 1e9f;
    world().step();
}

int unitsAlive() {
    int count = 0;
    for (const Enemys_info& enemy : hub().Enemys) count += enemy.Enemys && enemy.Enemys->activeInTree();
    for (const Ref<Object>& ally : hub().Ally) count += ally && ally->activeInTree();
    return count;
}

void measureLateWave() {
    GamePlayer player;
    startLateWave(player);
    std::vector<double> frames;
    int peak = 0;
    while (hub().WavIng && std::ssize(frames) < kLateWaveFrames) {
        const double start = threadMilliseconds();
        stepLateWave();
        frames.push_back(threadMilliseconds() - start);
        peak = std::max(peak, unitsAlive());
    }
    report("wave4000.peak_units", peak, "units", 0);
    report("wave4000.frame_ms", std::reduce(frames.begin(), frames.end()) / static_cast<double>(frames.size()), "ms");
    report("wave4000.frame_p99_ms", percentile(frames, 99), "ms");
}

/// The same wave as the window runs it at 30 pictures a second: two frames, the sound and a picture,
/// at full size and with smoothed edges, timed once in every second of the wave.
void measureDrawing() {
    GamePlayer player;
    startLateWave(player);
    Offscreen offscreen;
    AudioOutput audio;
    offscreen.draw();
    int pictures = 0, triangles = 0;
    double seconds = 0;
    const std::clock_t processorStart = std::clock();
    for (; hub().WavIng && pictures < kLateWaveFrames / kFramesPerSample; ++pictures) {
        for (int frame = 2; frame < kFramesPerSample; ++frame) stepLateWave();
        const double start = secondsNow();
        stepLateWave();
        stepLateWave();
        audio.update(world());
        triangles = std::max<int>(triangles, offscreen.draw().triangles);
        seconds += secondsNow() - start;
        if (pictures % 30 == 0) player.shot(fmt::format("wave4000-{}", pictures));
    }
    report("wave4000.triangles", triangles, "triangles", 0);
    report("wave4000.draw_fps", pictures / seconds, "pictures/s", 1);
    report("wave4000.draw_processor_ms",
           1e3 * static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC / pictures, "ms", 1);
    report("memory.peak_mb", megabytes("VmHWM:"), "MB", 0);
}

/// What `hearthwall` does on a fresh home folder, up to the first picture with the title screen.
void showLoginScreen() {
    const TemporaryFolder home;
    Offscreen offscreen;
    Game game({.home = home.path(), .onDesktop = true});
    AudioOutput audio;
    const TestPlayer player;
    do {
        runFrames(1);
        audio.update(game.world());
        offscreen.draw();
    } while (!player.isShown("TitleScreen"));
    report("start.login_s", secondsNow() - std::stod(std::getenv("HEARTHWALL_BENCH_START")), "s");
}

void winOrLoseWave(GamePlayer& player) {
    if (player.isShown("OfflineIncome")) player.click("OfflineIncome/Confirm");
    hub().FalseActiveWindow();
    hub().NextContent();
    player.waitUntil([] { return !hub().WavIng; }, 900s, "the wave's end");
    player.wait(1s);
    hub().PlayerBackButton();
}

/// There and back again are two switches.
void switchContent(GamePlayer& player, int number) {
    if (hub().CurrentContent != Content::Wave) {
        hub().goHome();
    } else if (number / 2 % 3 == 0) {
        hub().ChangeContent("StoryMode");
    } else if (number / 2 % 3 == 1) {
        hub().InfiniTyTop();
    } else {
        hub().dayilContent.Hunt = 1;
        hub().contentManager->HuntConnect(0);
        hub().contentManager->Enhavit();
    }
    player.wait(20s);
}

/// Plays waves and switches, and ends on the Wave's field.
void playOn(GamePlayer& player, int waves, int firstSwitch, int switches) {
    for (int wave = 1, done = 0; wave <= waves; ++wave) {
        winOrLoseWave(player);
        while (done < wave * switches / waves || hub().CurrentContent != Content::Wave)
            switchContent(player, firstSwitch + done++);
    }
}

void measureSoak() {
    GamePlayer player;
    player.startAs({.userName = "Ann", .level = 150});
    fillFormation(player, 150, 1);
    playOn(player, 20, 0, 6);
    const double early = megabytes("VmRSS:");
    playOn(player, 180, 6, 44);
    report("soak.growth_percent", (megabytes("VmRSS:") / early - 1) * 100, "%", 1);
    report("soak.memory_mb", megabytes("VmRSS:"), "MB", 0);
    report("soak.last_wave", hub().enemyManager->CurrentWave, "wave", 0);
}

const std::pair<std::string_view, void (*)()> kMeasurements[] = {
    {"wave", measureLateWave}, {"drawing", measureDrawing}, {"start", showLoginScreen}, {"soak", measureSoak}};

/// Each measurement has a process of its own, so that none finds the memory or the caches of another.
bool runApart(std::string_view name) {
    setenv("HEARTHWALL_BENCH_START", fmt::to_string(secondsNow()).c_str(), 1);
    const pid_t child = fork();
    if (child == 0) _exit(execl("/proc/self/exe", "game_bench", name.data(), nullptr));
    int status = 1;
    return child > 0 && waitpid(child, &status, 0) == child && status == 0;
}

}  // namespace
}  // namespace hw

/// With the name of a measurement it makes only that one, in this process: for a profiler.
int main(int count, char** arguments) {
    using namespace hw;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("HEARTHWALL_BENCH_START", fmt::to_string(secondsNow()).c_str(), 0);
    Log::setPrintedLevel(Log::Level::Warning);
    bool failed = false;
    const Log::Listener errors([&](Log::Level level, std::string_view) { failed |= level == Log::Level::Error; });
    for (const auto& [name, measure] : kMeasurements) {
        if (count == 1) failed |= !runApart(name);
        if (count > 1 && arguments[1] == name) measure();
    }
    return failed;
}
