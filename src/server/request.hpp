#pragma once

#include <map>
#include <optional>

#include "server/context.hpp"
#include "server/refusal.hpp"

namespace hw::server {

/// A name that other players see, in bytes once composed.
constexpr std::size_t kLongestName = 64;

/// A name that no other may look like, and what it looks like (`lookAlikeSkeleton`).
struct FreeName {
    std::string name;
    std::string skeleton;
};

/// One request as a script sees it. Each reader refuses the request when its attribute is missing,
/// of another type or out of bounds.
struct Request {
    static constexpr std::size_t kLongestText = 1024;
    static constexpr std::size_t kLongestRecord = 8 * 1024;

    const std::string& text(std::string_view name, std::size_t longest = kLongestText) const;
    /// A text that others will see or that is joined into lists, composed as `composed` writes it, so that a name
    /// spelled in two ways is one name: see `isUsableName`. Its length is checked before any other work, and again
    /// once it is composed.
    std::string name(std::string_view name) const;
    /// A name that must not look like another's. Once it is known to show whole, `taken` is asked with its
    /// look-alike skeleton (`lookAlikeSkeleton`), and only then are its characters judged: a look-alike of a name in
    /// use is taken, whatever it is made of. Empty when taken; refused when its skeleton cannot be made.
    std::optional<FreeName> freeName(std::string_view name,
                                     const std::function<bool(const std::string& skeleton)>& taken) const;
    /// A text that others will see, such as a chat line: see `shownText`. Refused if it is longer than `longest` as
    /// it came or as it is shown, or if nothing of it would show.
    std::string shown(std::string_view name, std::size_t longest = kLongestText) const;
    int integer(std::string_view name) const;
    /// An object with a "type".
    const Json& record(std::string_view name, std::size_t longest = kLongestRecord) const;

    const std::string& account() const { return session.account; }

    Context& context;
    Database& db;
    Session& session;
    const Json& attributes;

    /// A script that sets these two is answered by `finish`, once `slowWork` has run off the server's thread.
    std::function<std::string()> slowWork;
    std::function<Json(Request&, const std::string& result)> finish;
    /// The slow work waits first for its turn at an allowance that all addresses share (`Admission::spendChecked`).
    bool waitsTurn = false;
    /// Slow work that goes ahead of all the rest: a login, or a player's own change.
    bool urgent = false;
    /// A login of an account from one of the addresses that it has logged in from, which goes ahead even of that, in
    /// a share of the waiting checks that the crowd cannot take.
    bool known = false;
    /// The kind, or the event's key, under which the admission table let it in, and when, if it spent anything.
    std::string admittedAs;
    std::optional<std::int64_t> admittedAt;
};

/// Short, valid UTF-8 with no separator of the server's lists, and drawn whole (`drawsWhole`).
bool isShownName(std::string_view name);
/// That, and made of the characters that identifiers allow, in scripts that may be mixed (`isIdentifier`).
bool isUsableName(std::string_view name);
/// The text composed, without what draws nothing or changes how the rest is drawn, and with no pile of marks
/// (`visibleText`); empty when only spaces and marks would be left.
std::string shownText(std::string_view text);

/// The server's scripts by name. A request's script returns the body of the answer, an event's its script data.
struct Scripts {
    using Table = std::map<std::string, std::function<Json(Request&)>, std::less<>>;
    Table beforeLogin;
    Table requests;
    Table events;
};

void addAccountScripts(Scripts& scripts);
void addBulletinScripts(Scripts& scripts);
void addCharacterScripts(Scripts& scripts);
void addFriendScripts(Scripts& scripts);
void addMailScripts(Scripts& scripts);
void addPartyScripts(Scripts& scripts);
void addProfileScripts(Scripts& scripts);
void addRankingScripts(Scripts& scripts);
void addSaveScripts(Scripts& scripts);
void addTeamScripts(Scripts& scripts);

}  // namespace hw::server
