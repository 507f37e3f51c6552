#pragma once

#include <functional>
#include <map>
#include <string>

#include "defence/request_souce.hpp"

namespace hw {

class GamePlayer;
struct DefenceKind;

/// What a sensible player does between two fights: claims what is due, fills the formation, wears the best
/// gear and spends the purse. It gives itself nothing; every purchase is the operation behind a button.
class Steward {
public:
    explicit Steward(GamePlayer& player) : player_(player) {}

    /// Mail, the attendance and play-time rewards, achievements, and the boxes that they bring.
    void claimRewards();
    /// Fills the empty slots of the open lines with the kinds that are not yet in use.
    void fillFormation();
    /// Fills the empty slots of the arena's deck likewise.
    void fillDeck();
    /// Fills the empty spell slots, and wears whatever is better.
    void equipHero();
    /// Buys the best value until nothing more is affordable, and tells how many things that were.
    int spend();

    /// Purchases so far, by kind: "building", "tower", "spell" and so on.
    const std::map<std::string, int>& purchases() const { return purchases_; }

private:
    struct Offer {
        std::string kind;
        RequestSouce cost;
        float price = 0;  ///< what it is taken to cost for its worth; the lowest is bought first
        std::function<void()> buy;
    };

    void claimAchievements();
    void openBoxes();
    void placeSpells();
    void wearBestGear();
    void dismantleSpares();
    void spendHallPoints();

    List<Offer> offers() const;
    void offerBuildings(List<Offer>& offers) const;
    void offerGrowth(List<Offer>& offers, DefenceKind kind) const;
    void offerBoss(List<Offer>& offers) const;
    void offerParts(List<Offer>& offers) const;
    void offerSpells(List<Offer>& offers) const;
    void offerReinforcements(List<Offer>& offers) const;
    /// Waits for the save that follows an action.
    void settle() const;

    GamePlayer& player_;
    std::map<std::string, int> purchases_;
};

}  // namespace hw
