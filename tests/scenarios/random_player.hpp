#pragma once

#include <deque>
#include <functional>
#include <utility>

#include "platform/base/random.hpp"
#include "support/game/game_test.hpp"

namespace hw {

/// Clicks, drags, types and presses whatever is on the screen, preferring what it has tried least.
/// The same seed does the same things.
class RandomPlayer {
public:
    RandomPlayer(GamePlayer& player, std::uint64_t seed);

    /// Does one thing, which takes from a frame to a few seconds.
    void act();
    /// The same, but only with the hero: it runs at the nearest enemy, attacks and casts.
    void fight();
    /// Lets go of everything and works its way out of all windows until `goal` can be clicked. Stuck if it cannot.
    void findWayTo(const std::string& goal);

    /// For its first `acts` acts it leaves alone whatever quits the game, as a player who has just begun would.
    void keepPlayingFor(int acts) { keepPlaying_ = acts; }

    /// Adds a line to the diary.
    void note(std::string deed);
    /// The last things that it did, for the message of a failure.
    std::string diary() const;
    RandomSource& dice() { return dice_; }
    /// Each lit control that it pressed and the game then refused, with the reason, one on a line; and forgets them.
    /// Such a control should have been drawn as refusing, so every one is a fault.
    std::string takeRefusedPresses() { return std::exchange(refusedPresses_, {}); }

private:
    /// A widget that takes the pointer, and a point at which it does.
    struct Spot {
        std::string path;
        Ref<Object> object;
        Vec2 point;
    };

    List<Spot> spotsInReach();
    Spot leastTried(const List<Spot>& spots);
    Vec2 anywhere();

    void tap(const Spot& spot);
    void tapQuickly(const Spot& spot);
    void tapTogether(const Spot& first, const Spot& second);
    void drag(const Spot& from, const List<Spot>& others);
    void type();
    void pressAnyKey();
    void pressKey(const std::string& key);
    void walk(const List<std::string>& keys);
    void runFrames(int count);
    /// Does `deed`, which presses `what`, and keeps a refusal that follows it.
    void watchRefusals(const std::string& what, const std::function<void()>& deed);

    GamePlayer& player_;
    RandomSource dice_;
    std::map<std::string, int> tries_;
    std::deque<std::string> diary_;
    int acts_ = 0;
    int keepPlaying_ = 0;
    std::string refusedPresses_;
};

}  // namespace hw
