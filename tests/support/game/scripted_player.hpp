#pragma once

#include "support/game/fighter.hpp"
#include "support/game/game_test.hpp"
#include "support/game/steward.hpp"

namespace hw {

/// Plays the game unattended, to measure its pace: see docs/pace.md.
class ScriptedPlayer {
public:
    explicit ScriptedPlayer(GamePlayer& player) : steward(player), fighter(player), player_(player) {}

    /// A fresh install. It skips the tutorial, which gives the smaller gift and double speed.
    void beginAs(Job job);
    /// Puts to use what costs nothing: new spells, better gear, and new kinds for the formation.
    void takeUpUnlocks();
    /// Everything that the steward does between two fights; tells how many things it bought.
    int tendKingdom();
    /// Each of these starts from the Wave at rest, and returns to it.
    FightReport playWave();
    /// The least that a new player does: the one tower of the tutorial, and the hero left to automatic defence.
    FightReport watchFirstWave();
    FightReport playInfinityStage();
    /// `number` counts the twelve hunts from 0, and `difficulty` the six difficulties.
    FightReport playHunt(int number, int difficulty = 0);
    /// The same as a player who does not know the land: it follows the trail and fights what comes near, then heads
    /// for what the minimap shows. Its seconds count from the start of the hunt.
    FightReport walkHunt(int number);
    /// Against the strongest listed rival that is about the hero's level or below.
    FightReport playHeroArena();
    FightReport playDefenceArena();

    /// Of the last arena's opponent.
    int rivalLevel = 0;
    /// Of the last walked hunt: how long the boss took to come, or 0.
    float bossCameAfter = 0;

    Steward steward;
    Fighter fighter;

private:
    void dismissNotices();
    void challengeRival(const std::string& tab);
    FightReport fightForResult();
    FightReport fightInArena(const std::function<void()>& command);
    void commandArmy();
    void goHome();

    GamePlayer& player_;
};

}  // namespace hw
