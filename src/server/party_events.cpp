// "PartyEvent": the client names a kind and the recipients, and the server turns it into pushes for those of them
// that the kind may reach: an event goes only between a party's owner, its members and those whom it invites.

#include <algorithm>
#include <memory>
#include <set>
#include <unordered_map>

#include "platform/text/strings.hpp"
#include "server/friends.hpp"
#include "server/request.hpp"
#include "server/teams.hpp"

namespace hw::server {
namespace {

/// Where a kind's content names its recipients, and what is left as the message.
enum class Content {
    Recipients,         ///< "id/id"
    RecipientAndText,   ///< "id/text"
    RecipientsAndText,  ///< "id/id;text"
    TextAndRecipient,   ///< "text/id"
};

/// Whom a kind may reach. A party's id is its owner's.
enum class Reach {
    Invitee,   ///< a friend of the sending owner, who is invited by it
    Inviter,   ///< the owner of the party that the sender has joined
    Declined,  ///< the owner of a party that has invited the sender, whose invitation ends
    Members,   ///< the sender's party
    Owner,     ///< the owner of the sender's party
};

struct Kind {
    const char* push;
    Content content;
    bool ownerOnly;
    Reach reach;
};

/// Kinds 1 to 10.
constexpr Kind kKinds[] = {
    {"PartyInvate", Content::RecipientAndText, true, Reach::Invitee},
    {"PartyAccept", Content::Recipients, false, Reach::Inviter},
    {"PartyDenid", Content::Recipients, false, Reach::Declined},
    // Those who leave are told by the server itself, as the sender is then in the party no more.
    {"PartyReset", Content::Recipients, false, Reach::Members},
    {"DungeonRequest", Content::Recipients, true, Reach::Members},
    {"DugeonResponse", Content::TextAndRecipient, false, Reach::Owner},
    {"OnlineOn", Content::Recipients, false, Reach::Members},
    {"DugeonJoin", Content::RecipientsAndText, true, Reach::Members},
    {"RequestDugeoning", Content::Recipients, false, Reach::Owner},
    {"ResonpneDugeoning", Content::RecipientAndText, true, Reach::Members},
};

struct Addressed {
    std::string recipients;
    std::string text;
};

Addressed address(const std::string& content, Content form) {
    if (form == Content::Recipients) return {content};
    const auto cut = content.find(form == Content::RecipientsAndText ? ';' : '/');
    if (cut == std::string::npos) return {};
    Addressed parts{content.substr(0, cut), content.substr(cut + 1)};
    if (form == Content::TextAndRecipient) std::swap(parts.recipients, parts.text);
    return parts;
}

/// Whether the kind may reach the recipient from the sender, in the party `party` (empty for none).
bool mayReach(Request& request, Reach reach, const std::string& party, const std::string& recipient) {
    Database& db = request.db;
    const std::string& sender = request.account();
    switch (reach) {
        case Reach::Invitee: {
            const auto friends = friendsOf(db, sender);
            return std::ranges::count(friends, recipient) > 0 && partyOf(db, recipient) != party;
        }
        case Reach::Inviter: return recipient == party && sender != party;
        case Reach::Declined: return withdrawInvitation(db, recipient, sender);
        case Reach::Members: return std::ranges::count(membersOf(db, party), recipient) > 0;
        case Reach::Owner: return !party.empty() && recipient == party;
    }
    return false;
}

/// Each event may open a window on the recipient's screen, so the admission table holds a sender to its allowance.
Json partyEvent(Request& request) {
    const int number = request.integer("Kind");
    if (number < 1 || number > std::ssize(kKinds)) throw Refusal{"Kind", "MALFORMED"};
    const Kind& kind = kKinds[number - 1];
    const std::string party = partyOf(request.db, request.account());
    if (kind.ownerOnly && party != request.account()) throw Refusal{"team", "NOT_OWNER"};

    Addressed addressed = address(request.text("Content"), kind.content);
    addressed.text = shownText(addressed.text);
    // Composition can make a text three times as long as it came.
    if (addressed.text.size() > Request::kLongestText) throw Refusal{"Content", "MALFORMED"};
    // An invitation names the party that the server knows, whatever the sender wrote.
    if (kind.reach == Reach::Invitee) addressed.text = party;
    const auto listed = split(addressed.recipients, '/');
    for (const std::string& recipient : std::set(listed.begin(), listed.end())) {
        // The sender knows what it said: a leader's call to follow it must not come back to it.
        if (recipient == request.account() || !mayReach(request, kind.reach, party, recipient)) continue;
        if (kind.reach == Reach::Invitee) invite(request.db, party, recipient);
        request.context.tell(recipient, kind.push, request.account(), addressed.text);
    }
    return {};
}

}  // namespace

void addPartyScripts(Scripts& scripts) {
    scripts.events["PartyEvent"] = partyEvent;
}

}  // namespace hw::server
