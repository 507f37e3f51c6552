#pragma once

#include <algorithm>
#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hw {

/// What holds or waits for a share of something that all addresses share (the links, the workers' time, the turns of
/// registrations), grouped by network and, within one, by address block, as `addressNetwork` and `addressBlock` name
/// them. A crowd of many addresses has few networks, and the players come from many, so whoever chooses among the
/// members chooses a network first and then a member of it: a crowd's many blocks then stand against each other, not
/// against a newcomer.
///
/// `choose` weighs the networks and their members by ranks of the caller's; `takeInTurn` serves the networks in
/// turn, and within each network its blocks in turn, and within a block the oldest first.
template <class Item>
class FairShare {
public:
    struct Member {
        std::string network;
        std::string block;
        Item item;
        std::uint64_t order;  ///< the larger, the later it came
    };
    using Members = std::list<Member>;
    using iterator = typename Members::iterator;
    /// The members of one network, the oldest first.
    struct Network {
        std::string_view name;
        std::vector<iterator> members;

        iterator oldest() const { return members.front(); }
        iterator newest() const { return members.back(); }
    };

    iterator add(std::string network, std::string block, Item item) {
        join(networkTurns_, network);
        join(blockTurns_, {network, block});
        members_.push_back({std::move(network), std::move(block), std::move(item), ++order_});
        return std::prev(members_.end());
    }
    void erase(iterator member) {
        leave(networkTurns_, member->network);
        leave(blockTurns_, {member->network, member->block});
        members_.erase(member);
    }

    bool empty() const { return members_.empty(); }
    std::size_t size() const { return members_.size(); }
    iterator begin() { return members_.begin(); }
    iterator end() { return members_.end(); }

    /// The networks, each once, in the order in which their oldest members came.
    std::vector<Network> networks() {
        std::vector<Network> found;
        std::map<std::string_view, std::size_t> index;
        for (auto member = members_.begin(); member != members_.end(); ++member) {
            const auto [at, added] = index.try_emplace(member->network, found.size());
            if (added) found.push_back({member->network, {}});
            found[at->second].members.push_back(member);
        }
        return found;
    }

    /// The member that `rankMember` ranks highest in the network that `rankNetwork` ranks highest; each returns
    /// something comparable, and ties go to the network and the member that came first. `end()` when there are no
    /// members.
    template <class RankNetwork, class RankMember>
    iterator choose(RankNetwork rankNetwork, RankMember rankMember) {
        // Each is ranked once: a rank may look at every member of a network.
        const std::vector<Network> all = networks();
        const Network* best = nullptr;
        std::optional<decltype(rankNetwork(all.front()))> bestRank;
        for (const Network& network : all) {
            auto rank = rankNetwork(network);
            if (!bestRank || *bestRank < rank) bestRank = std::move(rank), best = &network;
        }
        if (!best) return end();
        iterator chosen = best->members.front();
        auto chosenRank = rankMember(*chosen);
        for (const iterator& member : best->members) {
            auto rank = rankMember(*member);
            if (chosenRank < rank) chosenRank = std::move(rank), chosen = member;
        }
        return chosen;
    }

    /// Takes out the oldest member of the block whose turn it is, in the network whose turn it is: each network that
    /// has members takes its turn after every other that had members before it did, and so do the blocks of a
    /// network among themselves. Members must be waiting.
    Item takeInTurn() {
        const auto turn = [](const auto& entry) { return entry.second.turn; };
        const std::string network = std::ranges::min_element(networkTurns_, {}, turn)->first;
        // Iterators rather than a subrange of them, which clang 14 cannot make of a map's.
        const auto first = blockTurns_.lower_bound({network, std::string()});
        const auto last = blockTurns_.lower_bound({network + '\0', std::string()});
        const std::string block = std::min_element(first, last, [&](const auto& a, const auto& b) {
                                      return turn(a) < turn(b);
                                  })->first.second;
        const auto oldest = std::ranges::find_if(
            members_, [&](const Member& member) { return member.network == network && member.block == block; });
        Item item = std::move(oldest->item);
        erase(oldest);
        // Served, each waits behind all the others again, if it still waits at all.
        if (const auto found = networkTurns_.find(network); found != networkTurns_.end()) found->second.turn = ++turn_;
        if (const auto found = blockTurns_.find({network, block}); found != blockTurns_.end())
            found->second.turn = ++turn_;
        return item;
    }

private:
    /// How many members a network or a block has, and its place in the turns.
    struct Place {
        int members = 0;
        std::uint64_t turn = 0;
    };
    template <class Key>
    using Turns = std::map<Key, Place>;

    /// A network or block that comes takes its turn after all that wait; one that has no member left loses its place.
    template <class Key>
    void join(Turns<Key>& turns, const Key& key) {
        Place& place = turns[key];
        if (place.members++ == 0) place.turn = ++turn_;
    }
    template <class Key>
    void leave(Turns<Key>& turns, const Key& key) {
        const auto found = turns.find(key);
        if (--found->second.members == 0) turns.erase(found);
    }

    Members members_;
    Turns<std::string> networkTurns_;
    Turns<std::pair<std::string, std::string>> blockTurns_;
    std::uint64_t order_ = 0;
    std::uint64_t turn_ = 0;
};

}  // namespace hw
