// "PartyEvent": the client names a kind and the recipients, and the server turns it into pushes.

#include <algorithm>
#include <set>

#include "platform/text/strings.hpp"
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

struct Kind {
    const char* push;
    Content content;
    bool ownerOnly;
    bool insideParty;
};

/// Kinds 1 to 10. A party's id is its owner's, so a content that names the party reaches the owner.
constexpr Kind kKinds[] = {
    {"PartyInvate", Content::RecipientAndText, true, false},
    {"PartyAccept", Content::Recipients, false, false},
    {"PartyDenid", Content::Recipients, false, false},
    {"PartyReset", Content::Recipients, false, false},  // follows a leave or drop, when the party is no more
    {"DungeonRequest", Content::Recipients, true, true},
    {"DugeonResponse", Content::TextAndRecipient, false, true},
    {"OnlineOn", Content::Recipients, false, true},
    {"DugeonJoin", Content::RecipientsAndText, true, true},
    {"RequestDugeoning", Content::Recipients, false, true},
    {"ResonpneDugeoning", Content::RecipientAndText, true, true},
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

Json partyEvent(Request& request) {
    const int number = request.integer("Kind");
    if (number < 1 || number > std::ssize(kKinds)) throw Refusal{"Kind", "MALFORMED"};
    const Kind& kind = kKinds[number - 1];
    const std::string party = partyOf(request.db, request.account());
    if (kind.ownerOnly && party != request.account()) throw Refusal{"team", "NOT_OWNER"};

    const Addressed addressed = address(request.text("Content"), kind.content);
    const auto listed = split(addressed.recipients, '/');
    const auto members = membersOf(request.db, party);
    for (const std::string& recipient : std::set(listed.begin(), listed.end())) {
        if (kind.insideParty && std::ranges::count(members, recipient) == 0) continue;
        request.context.tell(recipient, kind.push, request.account(), addressed.text);
    }
    return {};
}

}  // namespace

void addPartyScripts(Scripts& scripts) {
    scripts.events["PartyEvent"] = partyEvent;
}

}  // namespace hw::server
