// The game's pace, as the scripted player finds it; docs/pace.md explains the figures.
//
//   pace_bench                              all of the below for the warrior, without the log of each fight
//   pace_bench first-wave JOB [SEED]        one tower, and the hero left to automatic defence
//   pace_bench career JOB [SEED [MINUTES]]  spends all that it earns
//   pace_bench miser JOB [SEED [MINUTES]]   places what it is given, and buys nothing
//   pace_bench contents JOB [SEED [LEVEL]]  each later content at the level that unlocks it, or those of one level
//   pace_bench difficulties JOB [SEED]      each harder difficulty of the hunts at the level that unlocks it
//   pace_bench trails JOB [SEED [HUNT]]     each hunt as it opens, walked along its trail by one who does not know it
//   pace_bench outfit JOB [SEED]            what a new hero wears from the mail, and after wave 9
//
// JOB is 1 to 4: warrior, archer, gunner, wizard.

#include "core/difficulty.hpp"
#include "core/gamemanger.hpp"
#include "defence/defence_ui_manager.hpp"
#include "defence/enemy_manager.hpp"
#include "heroes/player_info.hpp"
#include "lobby/ui_manager.hpp"
#include "lobby/wallet.hpp"
#include "platform/scene/time.hpp"
#include "platform/text/strings.hpp"
#include "support/game/scripted_player.hpp"
#include "units/castle_unit.hpp"

namespace hw {
namespace {

struct Options {
    Job job = Job::Warrior;
    int seed = 1;
    int limit = 0;  ///< the minutes or the level, if given
    bool logsFights = false;

    float minutes() const { return limit > 0 ? static_cast<float>(limit) : 60; }
};

/// A new hero and its script.
struct Run {
    explicit Run(const Options& options) {
        script.beginAs(options.job);
        begin(options);
    }
    /// A hero that has the kingdom of a rival of its level, and the best gear quality that its level may wear.
    Run(const Options& options, int level) {
        player.startAs(
            {.userName = "Ann", .job = static_cast<int>(options.job), .level = level, .wearsBestQuality = true});
        begin(options);
    }
    /// The game seeds its dice from the clock, so a later start is another run.
    void begin(const Options& options) {
        player.wait(options.seed * 0.1s);
        start = Time::unscaledTime();
    }
    float minute() const { return static_cast<float>(Time::unscaledTime() - start) / 60; }

    GamePlayer player;
    ScriptedPlayer script{player};
    double start = 0;
};

int currentWave() {
    return hub().enemyManager->CurrentWave;
}

void figure(std::string_view name, double value, std::string_view unit) {
    fmt::print("pace.{} {:g} {}\n", name, std::round(value * 10) / 10, unit);
}

std::string describe(const FightReport& fight) {
    return fmt::format("{} in {:3.0f} s, castle {:3.0f}%, hero {:3.0f}%, deaths {}", fight.won ? "won " : "LOST",
                       fight.seconds, 100 * fight.lowestCastleHealth, 100 * fight.lowestHeroHealth, fight.heroDeaths);
}

void logFight(const Run& run, const std::string& name, const FightReport& fight) {
    const DefenceUIManager& kingdom = *hub().defenceUIManager;
    List<int> purse;
    for (const char* id : {"GOLD", "GEM", "TOWER", "UNIT", "BOSS", "PART", "ConQuer", "Justice", "Honor"})
        purse.push_back(amountHeld(id));
    fmt::print(
        "# {:5.1f} min  {:16} {} | level {} damage {} HP {} | castle HP {} | tower {} soldier {} boss {} part {} "
        "spell {} buildings {} | purse {}\n",
        run.minute(), name, describe(fight), hub().playerInfo->Level, hub().playerInfo->OriginDamage,
        hub().playerInfo->OriginalHP, std::lround(hub().enemyManager->castleUnit->OriHP), kingdom.TowerInfo.Level[0],
        kingdom.ArmyInfo.Level[0], kingdom.MonsterLevel.Level[0], kingdom.PartInfo.Level[0],
        hub().uIManager->spellSaves[1].skillLevel, join(kingdom.Wisdomsave.BuildLevel, ""), join(purse, "/"));
    std::fflush(stdout);
}

FightReport playWave(Run& run, const Options& options) {
    const int wave = currentWave();
    const FightReport fight = run.script.playWave();
    if (options.logsFights) logFight(run, fmt::format("wave {}", wave), fight);
    return fight;
}

/// A content other than the Wave.
struct Venture {
    std::string name;
    int level;  ///< that unlocks it
    std::function<FightReport(ScriptedPlayer&)> play;
};

/// By level.
List<Venture> ventures() {
    List<Venture> all{{"infinity", 10, &ScriptedPlayer::playInfinityStage},
                      {"hero_arena", 25, &ScriptedPlayer::playHeroArena},
                      {"defence_arena", 70, &ScriptedPlayer::playDefenceArena}};
    for (int hunt = 0; hunt < 12; ++hunt) {
        all.push_back({fmt::format("hunt{}", hunt + 1), 30 + 10 * hunt,
                       [hunt](ScriptedPlayer& script) { return script.playHunt(hunt); }});
    }
    std::ranges::stable_sort(all, {}, &Venture::level);
    return all;
}

bool playVenture(Run& run, const Options& options, const Venture& venture) {
    const int stage = hub().enemyManager->CurrentStage;
    const FightReport fight = venture.play(run.script);
    const int detail = venture.name == "infinity" ? stage : venture.name.ends_with("arena") ? run.script.rivalLevel : 0;
    if (options.logsFights)
        logFight(run, detail > 0 ? fmt::format("{} {}", venture.name, detail) : venture.name, fight);
    return fight.won;
}

void firstWave(const Options& options) {
    Run run(options);
    const FightReport fight = run.script.watchFirstWave();
    if (options.logsFights) logFight(run, "wave 1", fight);
    figure("first_wave.won", fight.won, "waves");
    figure("first_wave.lowest_hero_health", 100 * fight.lowestHeroHealth, "%");
}

/// Waves, each other content once as it opens, and now and then a few stages of Infinity for their gear.
void career(const Options& options) {
    constexpr int kWavesPerClimb = 8, kStagesPerClimb = 2;
    Run run(options);
    const List<Venture> all = ventures();
    int tried = 0, losses = 0;
    float lastPurchase = 0, longestWait = 0;
    while (run.minute() < options.minutes()) {
        longestWait = std::max(longestWait, run.minute() - lastPurchase);
        if (run.script.tendKingdom() > 0) lastPurchase = run.minute();
        if (all.hasIndex(tried) && hub().playerInfo->Level >= all[tried].level) {
            figure("career.first_try." + all[tried].name, playVenture(run, options, all[tried]), "wins");
            ++tried;
            continue;
        }
        losses += !playWave(run, options).won;
        if (tried == 0 || currentWave() % kWavesPerClimb != 0) continue;
        for (int stage = 0; stage < kStagesPerClimb && playVenture(run, options, all.front()); ++stage) {
        }
    }
    figure("career.wave", currentWave(), "waves");
    figure("career.stage", hub().enemyManager->CurrentStage, "stages");
    figure("career.level", hub().playerInfo->Level, "levels");
    figure("career.lost", losses, "waves");
    figure("career.longest_without_purchase", longestWait, "min");
    for (const auto& [kind, count] : run.script.steward.purchases()) figure("career.bought." + kind, count, "times");
}

/// Its highest wave is also told after each half hour from the first hour on.
void miser(const Options& options) {
    constexpr int kFirstMark = 60, kMarkEvery = 30;
    Run run(options);
    int highestWave = 0, firstLoss = 0, nextMark = kFirstMark;
    float lastAdvance = 0;
    while (run.minute() < options.minutes()) {
        for (; run.minute() >= static_cast<float>(nextMark); nextMark += kMarkEvery)
            figure(fmt::format("miser.highest_wave.{}_min", nextMark), highestWave, "waves");
        run.script.takeUpUnlocks();
        const int wave = currentWave();
        const bool won = playWave(run, options).won;
        if (!won && firstLoss == 0) firstLoss = wave;
        if (!won || wave <= highestWave) continue;
        highestWave = wave;
        lastAdvance = run.minute();
    }
    figure("miser.first_loss", firstLoss, "waves");
    figure("miser.highest_wave", highestWave, "waves");
    figure("miser.last_advance", lastAdvance, "min");
}

/// The pieces that the hero wears, outside the arenas.
List<const UIItemInfo*> wornGear() {
    List<const UIItemInfo*> worn;
    for (const Ref<SlotItem>& slot : hub().uIManager->Equip) {
        if (!slot->PVP && slot->uIItemInfo) worn.push_back(slot->uIItemInfo.get());
    }
    return worn;
}

void tellGear(std::string_view when) {
    List<std::string> pieces;
    for (const UIItemInfo* item : wornGear()) {
        pieces.push_back(fmt::format("{} {}", enumName(item->EquipType), enumName(item->Quality)));
    }
    List<std::string> kept;
    for (const Ref<SlotItem>& slot : hub().uIManager->Inventory) {
        if (const ItemPtr& item = slot->uIItemInfo)
            kept.push_back(fmt::format("{} {}", enumName(item->EquipType), enumName(item->Quality)));
    }
    fmt::print("# {:13} level {:2}: wears {}; keeps {}\n", when, hub().playerInfo->Level, join(pieces, ", "),
               join(kept, ", "));
}

/// A first session up to the tenth wave: the gear that it finds in its mail, rewards and drops, and wears.
void outfit(const Options& options) {
    constexpr int kLastEarlyWave = 9;
    Run run(options);
    run.script.tendKingdom();
    tellGear("from the mail");
    figure("outfit.worn_from_mail", wornGear().count(), "pieces");
    while (currentWave() <= kLastEarlyWave) {
        run.script.tendKingdom();
        const int wave = currentWave();
        if (!playWave(run, options).won) fmt::print("# lost wave {}\n", wave);
    }
    run.script.tendKingdom();
    tellGear("after wave 9");
    figure("outfit.worn_after_wave_9", wornGear().count(), "pieces");
}

/// Those that open within the first hour are left to the career, which comes to them with its own gear.
void contents(const Options& options) {
    constexpr int kFirstHourLevel = 30;
    for (const Venture& venture : ventures()) {
        if (options.limit > 0 ? venture.level != options.limit : venture.level <= kFirstHourLevel) continue;
        Run run(options, venture.level);
        figure("contents." + venture.name, playVenture(run, options, venture), "wins");
    }
}

/// Each hunt at the level that opens it, on the easiest difficulty.
void trails(const Options& options) {
    constexpr int kHunts = 12, kFirstHuntLevel = 30, kLevelsPerHunt = 10;
    for (int hunt = 0; hunt < kHunts; ++hunt) {
        if (options.limit > 0 && hunt + 1 != options.limit) continue;
        Run run(options, kFirstHuntLevel + kLevelsPerHunt * hunt);
        const FightReport fight = run.script.walkHunt(hunt);
        const std::string name = fmt::format("trails.hunt{}", hunt + 1);
        if (options.logsFights) {
            fmt::print("# hunt {:2}  {}, the boss after {:3.0f} s\n", hunt + 1, describe(fight),
                       run.script.bossCameAfter);
        }
        figure(name + ".won", fight.won, "wins");
        figure(name + ".seconds", fight.seconds, "s");
        figure(name + ".boss_after", run.script.bossCameAfter, "s");
    }
}

/// The first hunt, and the last that is open at that level.
void difficulties(const Options& options) {
    constexpr int kHunts = 12, kFirstHuntLevel = 30, kLevelsPerHunt = 10;
    for (int difficulty = 1; isDifficulty(difficulty); ++difficulty) {
        const int level = kDifficulties[static_cast<std::size_t>(difficulty)].levelGate;
        const int last = std::min(kHunts - 1, (level - kFirstHuntLevel) / kLevelsPerHunt);
        for (const int hunt : {0, last}) {
            Run run(options, level);
            const FightReport fight = run.script.playHunt(hunt, difficulty);
            const std::string name =
                fmt::format("{}.hunt{}", kDifficulties[static_cast<std::size_t>(difficulty)].nameTerm, hunt + 1);
            if (options.logsFights) logFight(run, name, fight);
            figure("difficulties." + name, fight.won, "wins");
        }
    }
}

}  // namespace
}  // namespace hw

int main(int count, char** arguments) {
    using namespace hw;
    Log::setPrintedLevel(Log::Level::Warning);
    int errors = 0;
    const Log::Listener listener([&](Log::Level level, std::string_view) { errors += level == Log::Level::Error; });
    const auto number = [&](int index, int otherwise) {
        return index < count ? parseInt(arguments[index]).value_or(otherwise) : otherwise;
    };
    const std::string chosen = count > 1 ? arguments[1] : "";
    const Options options{static_cast<Job>(number(2, 1)), number(3, 1), number(4, 0), !chosen.empty()};
    const std::pair<std::string_view, void (*)(const Options&)> kRuns[] = {
        {"first-wave", firstWave},      {"career", career}, {"miser", miser},  {"contents", contents},
        {"difficulties", difficulties}, {"outfit", outfit}, {"trails", trails}};
    try {
        for (const auto& [name, run] : kRuns) {
            // The walked hunts take a minute more, so they are run only when asked for.
            if (chosen.empty() ? name != "trails" : chosen == name) run(options);
        }
    } catch (const PlayerIsStuck& stuck) {
        fmt::print(stderr, "The scripted player is stuck: {}\n", stuck.what());
        return 1;
    }
    return errors > 0;
}
