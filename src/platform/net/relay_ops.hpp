#pragma once

namespace hw {

/// The peer id of the relay's own script.
constexpr int kRelayPeer = 0;
/// The hunt's boss is summoned when its gauge reaches this.
constexpr int kFullBossGauge = 10000;
/// The most that one hunt monster's death adds to the boss gauge: a named monster's best roll. Every hunt monster
/// rolls its kill points within it, and the relay counts no report of more.
constexpr int kMostKillPoints = 349;
/// The least that one hunt monster's death adds: an ordinary monster's worst roll. The relay counts no report of less.
constexpr int kFewestKillPoints = 180;
/// Hunt monsters are numbered from 0, and no map holds this many: the relay counts no death of a higher number.
constexpr int kMostHuntMonsters = 128;

/// The short codes by which matchmaking knows each kind of match.
namespace match_code {
constexpr const char* kHunt = "ARENA";
constexpr const char* kDuel = "HANDARENA";
constexpr const char* kTown = "Kingdom";
constexpr const char* kScramble = "Scramble";
constexpr const char* kPrototype = "PartyMatch";
}  // namespace match_code

/// The op codes of relay packets. Two of them mean one thing in a hunt and another in a duel or scramble.
namespace op {
constexpr int kMove = 2;
constexpr int kStop = 3;
constexpr int kDamage = 4;
constexpr int kBossGauge = 5;  ///< hunt
constexpr int kCondition = 5;  ///< duel
constexpr int kBossTarget = 6;
constexpr int kBossDamage = 7;
constexpr int kHealth = 8;
constexpr int kBossSkill = 9;  ///< hunt
constexpr int kHitResult = 9;  ///< duel
constexpr int kSpellAnimation = 10;
constexpr int kUnitHealth = 12;
constexpr int kUnitTarget = 13;
constexpr int kChat = 14;
constexpr int kBossPose = 15;
constexpr int kBossAttack = 16;
constexpr int kBossHeal = 17;
constexpr int kFacing = 20;
constexpr int kMultiTarget = 30;
constexpr int kSingleTarget = 35;
constexpr int kSummonTarget = 40;
constexpr int kBossFill = 77;
constexpr int kStartPrompt = 100;
constexpr int kClock = 101;
constexpr int kHuntState = 102;
constexpr int kServerTime = 102;  ///< prototype
constexpr int kMatchEnd = 103;
constexpr int kHello = 200;  ///< answered with the roster
constexpr int kDuelAccept = 220;
constexpr int kDuelReady = 221;
constexpr int kNewHost = 250;
constexpr int kPeerLeft = 251;
}  // namespace op

}  // namespace hw
