// Any bytes as what peers send to a server in this process, driven through its links as the transport drives it.
// An input is a string of commands, each a byte that chooses what it is and the bytes it takes after it:
//   a request of a kind that the admission table lists, chosen by its place there, from the stranger or one of four
//   players, with the attributes that the game sends for that kind, some of them replaced by values that the server
//   has told the players (account, match, team and peer ids, heroes' keys, tokens, mail) or by numbers and texts of
//   the input's own; raw bytes on any link; a relay packet of any op code from any seat, its fields drawn in the same
//   way; a step of the clock, after which the server's tick runs; a link closed by its peer; a turn of the password
//   workers' queues; and failures on the server's own side, which its guard must contain.
// Nothing may crash it, trip the sanitizers or log an error other than those failures, which means a fault of the
// server's. The inputs meet one server where Ann and Bob are friends, in Ann's party and seated in one hunt, Cat has
// asked Ann to be friends and is in Ann's world team, and Cat and Dan are seated in a duel; each has a hero. A player
// whose link an input has closed logs in again, and the server is made afresh every few inputs, so that what they
// leave behind stays small.

#include <fmt/format.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <set>

#include "platform/base/data_files.hpp"
#include "platform/base/log.hpp"
#include "platform/net/relay_ops.hpp"
#include "server/admission.hpp"
#include "server/worker_pool.hpp"
#include "support/in_process_server.hpp"

namespace {

using namespace hw;

constexpr int kOps[] = {op::kMove,        op::kStop,        op::kDamage,       op::kBossGauge,      op::kBossTarget,
                        op::kBossDamage,  op::kHealth,      op::kBossSkill,    op::kSpellAnimation, op::kUnitHealth,
                        op::kUnitTarget,  op::kChat,        op::kBossPose,     op::kBossAttack,     op::kBossHeal,
                        op::kFacing,      op::kMultiTarget, op::kSingleTarget, op::kSummonTarget,   op::kBossFill,
                        op::kStartPrompt, op::kClock,       op::kHuntState,    op::kMatchEnd,       op::kHello,
                        op::kDuelAccept,  op::kDuelReady,   op::kNewHost,      op::kPeerLeft};

/// The bytes of one input, taken from the front; past the end every byte reads as zero.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
    /// A text whose length is the next byte, or the two after it when that is 255.
    std::string text() {
        std::size_t asked = next();
        if (asked == 255) asked = next() << 8 | next();
        const std::size_t length = std::min(asked, size_ - std::min(at_, size_));
        std::string taken(reinterpret_cast<const char*>(data_) + at_, length);
        at_ += length;
        return taken;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

/// The kinds of the admission table, in its order, and whether each is sent as an event.
struct Kind {
    std::string name;
    bool event = false;
};
std::vector<Kind> kinds;

/// The attributes that the game sends with each kind. A text "@name" stands for a value of the server's world: see
/// `World::values`.
const std::map<std::string, std::string, std::less<>> kAttributes = {
    {"register", R"({"userName": "@text", "password": "open sesame", "displayName": "@text"})"},
    {"authenticate", R"({"userName": "@user", "password": "@password"})"},
    {"changeAccount", R"({"userName": "@user", "oldPassword": "@password", "password": "open sesame"})"},
    {"resume", R"({"token": "@token"})"},
    {"registerPush", R"({"token": "@text"})"},
    {"friendRequest", R"({"player_id": "@other"})"},
    {"FriendMessage", R"({"Context": "@text"})"},
    {"acceptFriendRequest", R"({"userId": "@other"})"},
    {"declineFriendRequest", R"({"userId": "@friend"})"},
    {"getPlayerFriends", R"({})"},
    {"findPlayers", R"({"displayName": "@friendName"})"},
    {"GetMatchPlayer", R"({"ID": "@friend"})"},
    {"SetMatchPlayer", R"({})"},
    {"PartyEvent", R"({"Kind": "@partyKind", "Content": "@friend/@text"})"},
    {"teamChat", R"({"id": "@world", "type": "World", "text": "@text"})"},
    {"leaveTeam", R"({"id": "@party", "type": "Party"})"},
    {"dropTeam", R"({"id": "@party", "type": "Party"})"},
    {"createTeam", R"({"id": "@me", "name": "@me", "type": "Party"})"},
    {"joinTeam", R"({"id": "@world", "type": "World"})"},
    {"myTeams", R"({"type": "Party"})"},
    {"listTeams", R"({"type": "World"})"},
    {"findMatch", R"({"shortCode": "ARENA", "group": "ROOM1Poor", "skill": 0, "participantData": null})"},
    {"cancelMatch", R"({"shortCode": "ARENA"})"},
    {"joinMatch", R"({"shortCode": "ARENA", "group": "ROOM1Poor", "matchId": "@match"})"},
    {"listMatches", R"({"shortCode": "ARENA", "group": "ROOM1Poor", "maximum": 10})"},
    {"getCharacter", R"({"ID": "@friend", "StringNumber": "@friendKey"})"},
    {"GPI", R"({"ID": "@friend", "NickName": "@friendHero"})"},
    {"DGPI", R"({"ID": "@friend", "NickName": "@friendHero"})"},
    {"getPartyUserInfo", R"({"ID": "@friend", "NickName": "@friendHero"})"},
    {"getPlayerinfo", R"({})"},
    {"getInventory", R"({"NickName": "@hero", "Kinds": "EQUIP"})"},
    {"getContent", R"({"NickName": "@hero"})"},
    {"getSpell", R"({"NickName": "@hero"})"},
    {"getDefence", R"({"NickName": "@hero"})"},
    {"getPart", R"({"NickName": "@hero"})"},
    {"getCostume", R"({"NickName": "@hero"})"},
    {"getRelics", R"({"NickName": "@hero"})"},
    {"getReward", R"({"NickName": "@key"})"},
    {"getGoods", R"({"NickName": "@hero"})"},
    {"getMission", R"({"NickName": "@key"})"},
    {"Playerinfo", R"({"CharacterAttriBute": "", "NickName": "@key", "General": "5/0/100/10"})"},
    {"CharacterRemove", R"({"StringNumber": "@key", "NickName": "@hero"})"},
    {"DisplayChanage", R"({"SetDisplayName": "@newName"})"},
    {"INIT_VALUE", R"({})"},
    {"SetInventory", R"({"NickName": "@heroEQUIP0", "Item": "@item"})"},
    {"setContent", R"("@Content")"},
    {"setSpell", R"("@Spell")"},
    {"setDefence", R"("@Defence")"},
    {"setPart", R"("@Part")"},
    {"setCostume", R"("@Costume")"},
    {"setRelics", R"({"NickName": "@hero", "MyRelics": "@text"})"},
    {"setReward", R"({"NickName": "@key", "DayReward": "@text", "TimeReward": "@text"})"},
    {"setGoods", R"({"NickName": "@hero", "Item": "@text"})"},
    {"setMission", R"({"NickName": "@key", "DailyMission": "@text"})"},
    {"DEFENCE_RATING", R"({"Number": "@key", "DefenceScore": 1000})"},
    {"AUTO_RATING", R"({"Number": "@key", "AutoScore": 1000})"},
    {"HAND_RATING", R"({"Number": "@key", "HandScore": 1000})"},
    {"LIVEPOWER", R"({"Number": "@key", "Power": 500})"},
    {"getRating", R"({"Kind": 1, "StringNumber": "@key"})"},
    {"getRatingScore", R"({"StringNumber": "@key"})"},
    {"GETSUNWI", R"({})"},
    {"getMail", R"({"NickName": "@key"})"},
    {"RemoveMail", R"({"NickName": "@mail"})"},
    {"getVersion", R"({})"},
    {"getNotice", R"({})"},
    {"getCoupon", R"({"Coupon": "@coupon"})"},
    {"ping", R"({})"},
};

/// Names of attributes that an input may set beside those of its kind.
const std::vector<std::string> kFieldNames = {"NickName",
                                              "StringNumber",
                                              "ID",
                                              "userId",
                                              "player_id",
                                              "id",
                                              "type",
                                              "name",
                                              "text",
                                              "Kind",
                                              "Content",
                                              "shortCode",
                                              "group",
                                              "matchId",
                                              "maximum",
                                              "Item",
                                              "Kinds",
                                              "General",
                                              "Context",
                                              "token",
                                              "userName",
                                              "password",
                                              "Number",
                                              "Coupon",
                                              "key",
                                              "displayName",
                                              "open",
                                              "participantData",
                                              "CharacterAttriBute",
                                              "SetDisplayName",
                                              "Stage",
                                              "Wave",
                                              "PVPDeck",
                                              "RaidDeck",
                                              "Dayil",
                                              "DailyMission",
                                              "oldPassword"};

/// Short codes and groups that the matchmaker knows, and numbers at the edges of what scripts take.
const std::vector<Json> kConstants = {
    Json(match_code::kHunt),
    Json(match_code::kDuel),
    Json(match_code::kTown),
    Json(match_code::kScramble),
    Json(match_code::kPrototype),
    Json("ROOM1Poor"),
    Json("ROOM1Rich"),
    Json("Party"),
    Json("World"),
    Json("EQUIP"),
    Json(0),
    Json(1),
    Json(2),
    Json(3),
    Json(5),
    Json(10),
    Json(11),
    Json(-1),
    Json(100000),
    Json(2147483647),
    Json(std::int64_t{1} << 53),
    Json(""),
    Json("/"),
    Json(Json::object()),
    Json(Json::array()),
    Json::parse(R"({"type": "CharacterAttriBute", "Job": 2, "Gender": 1, "Tribe": 1, "Hair": 0, "Beard": -1,
                    "HairColor": 0, "Impression": 0})")};

/// The clock's steps, in milliseconds: within a second, past an allowance's refill, past a login's time, a day.
constexpr std::int64_t kSteps[] = {100, 1'000, 31'000, 10 * 60'000, 60 * 60'000, 24 * 60 * 60'000};

std::int64_t now = 1'767'600'000'000;

/// One player: its links, its names and what the server has told it.
struct Player {
    std::string user, id, hero, key, token;
    StandInPtr link, seat;
    std::string matchKind, group;
};

/// So many inputs meet one server at most.
constexpr int kInputsPerServer = 20;

/// Every kind that has been answered without an error, and every one that has been sent.
std::set<std::string> answered, sent;

struct World {
    InProcessServer server{server::Options{.clock = [] { return now; }, .passwordCost = 4}};
    StandInPtr stranger;
    Player players[4];
    std::string partyId, worldTeam;
    std::map<std::string, Json> records;  ///< a hero's saved records, by name, to send back
    /// Values that the server has sent, newest last: whatever an input may name.
    std::vector<Json> told;
    std::vector<int> peers;
    std::vector<std::string> matches;
    int inputs = 0;

    Player& ann() { return players[0]; }
    Player& bob() { return players[1]; }
    Player& cat() { return players[2]; }
    Player& dan() { return players[3]; }

    /// Keeps the ids, tokens and numbers of what a link has been sent since `from`.
    void harvest(const StandInLink& link, std::size_t from = 0) {
        for (std::size_t i = from; i < link.sent.size(); ++i) {
            if (const auto decoded = RelayMessage::decode(link.sent[i])) {
                if (decoded->packet.sender > 0) remember(peers, decoded->packet.sender);
                continue;
            }
            if (const auto parsed = Json::tryParse(link.sent[i], 16)) harvest(*parsed, 0);
        }
    }
    void harvest(const Json& value, int depth) {
        if (depth > 6) return;
        if (value.isObject()) {
            for (const auto& [name, member] : value.members()) {
                if (name == "matchId" && member.isString()) remember(matches, member.asString());
                harvest(member, depth + 1);
            }
        } else if (value.isArray()) {
            for (const Json& item : value.items()) harvest(item, depth + 1);
        } else if ((value.isString() && value.asString().size() <= 64) || value.isInteger()) {
            remember(told, value);
        }
    }
    template <typename T>
    static void remember(std::vector<T>& list, const T& value) {
        constexpr std::size_t kMost = 128;
        if (std::ranges::find(list, value) != list.end()) return;
        if (list.size() >= kMost) list.erase(list.begin());
        list.push_back(value);
    }

    Json ask(const StandInPtr& link, const std::string& kind, const Json& body) {
        const std::size_t before = link->sent.size();
        const Json answer = server.ask(link, kind, body);
        harvest(*link, before);
        return answer;
    }
    Json event(Player& player, const std::string& key, Json attributes) {
        return ask(player.link, "event", Json::object({{"key", key}, {"attributes", std::move(attributes)}}));
    }
    static void require(const Json& answer, const char* what) {
        if (answer.isNull() || !answer["errors"].isNull()) throw std::runtime_error(what);
    }

    void logIn(Player& player) {
        player.link = server.open();
        const Json answer =
            ask(player.link, "authenticate", Json::object({{"userName", player.user}, {"password", "open sesame"}}));
        require(answer, "a login");
        player.id = answer["body"]["userId"].asString();
        player.token = answer["body"]["token"].asString();
    }

    /// Asks for a match and takes the seat on the relay, greeted.
    void seat(Player& player, const std::string& shortCode, const std::string& group) {
        player.matchKind = shortCode;
        player.group = group;
        const std::size_t before = player.link->sent.size();
        require(
            ask(player.link, "findMatch",
                Json::object({{"shortCode", shortCode}, {"group", group}, {"skill", 0}, {"participantData", Json()}})),
            "a match");
        std::string token;
        for (std::size_t i = before; i < player.link->sent.size(); ++i) {
            const Json push = Json::tryParse(player.link->sent[i]).value_or(Json());
            if (push["push"].asString() == "matchFound") token = push["body"]["accessToken"].asString();
        }
        if (token.empty()) return;  // a duellist waits for the other
        player.seat = server.open();
        server.send(player.seat, Json::object({{"relayToken", token}}).dump());
        int peer = 0;
        for (const std::string& message : player.seat->sent) {
            const auto decoded = RelayMessage::decode(message);
            if (decoded && decoded->signal == RelaySignal::Welcome) peer = decoded->packet.sender;
        }
        if (peer == 0) throw std::runtime_error("a seat");
        remember(peers, peer);
        server.sendPacket(
            player.seat,
            {.opCode = op::kHello, .data = {fmt::format("{}:{}", peer, player.hero)}, .targets = {kRelayPeer}});
    }

    World() {
        stranger = server.open("192.0.2.7");
        const char* names[] = {"Ann", "Bob", "Cat", "Dan"};
        for (int i = 0; i < 4; ++i) {
            Player& player = players[i];
            player.user = names[i];
            player.hero = player.user + "Hero";
            player.link = server.open();
            require(ask(player.link, "register",
                        Json::object({{"userName", player.user},
                                      {"password", "open sesame"},
                                      {"displayName", player.user + "Shown"}})),
                    "a registration");
            logIn(player);
            event(player, "DisplayChanage", Json::object({{"SetDisplayName", player.user + "Shown"}}));
            event(player, "INIT_VALUE", Json::object());
            const Json created = event(
                player, "Playerinfo",
                Json::object({{"CharacterAttriBute", looks(i)}, {"General", "5/0/100/10"}, {"NickName", player.hero}}));
            require(created, "a hero");
            player.key = created["body"]["scriptData"]["StringNumber"].asString();
        }
        for (const char* name : {"Content", "Spell", "Defence", "Part", "Costume"}) {
            const Json loaded = event(ann(), std::string("get") + name, Json::object({{"NickName", ann().hero}}));
            Json record = loaded["body"]["scriptData"][std::string(name) + "List"][name];
            if (!record.isObject()) record = Json::object();
            record.set("NickName", "@hero");
            // The decks go as the game sends an empty one.
            if (record.has("PVPDeck")) record.set("PVPDeck", "");
            if (record.has("RaidDeck")) record.set("RaidDeck", "");
            records[name] = record;
        }
        // Friends, a party, a world team, a request that waits, a hunt and a duel.
        require(event(ann(), "friendRequest", Json::object({{"player_id", bob().id}})), "a friend request");
        require(event(bob(), "acceptFriendRequest", Json::object({{"userId", ann().id}})), "a friend");
        event(cat(), "friendRequest", Json::object({{"player_id", ann().id}}));
        partyId = ann().id;
        ask(ann().link, "createTeam", Json::object({{"id", partyId}, {"name", partyId}, {"type", "Party"}}));
        event(ann(), "PartyEvent", Json::object({{"Kind", 1}, {"Content", bob().id + "/come"}}));
        ask(bob().link, "joinTeam", Json::object({{"id", partyId}, {"type", "Party"}}));
        worldTeam = "WORLDTEAMKeep";
        ask(ann().link, "createTeam", Json::object({{"id", worldTeam}, {"name", "Keep"}, {"type", "World"}}));
        ask(cat().link, "joinTeam", Json::object({{"id", worldTeam}, {"type", "World"}}));
        event(ann(), "getMail", Json::object({{"NickName", ann().key}}));
        seat(ann(), match_code::kHunt, "ROOM1Poor");
        seat(bob(), match_code::kHunt, "ROOM1Poor");
        seat(cat(), match_code::kDuel, "");
        seat(dan(), match_code::kDuel, "");
        if (cat().seat == nullptr) seat(cat(), match_code::kDuel, "");
    }

    static Json looks(int i) {
        return Json::object({{"type", "CharacterAttriBute"},
                             {"Job", 1 + i % 4},
                             {"Gender", 1 + i % 2},
                             {"Tribe", 1},
                             {"Hair", 0},
                             {"Beard", -1},
                             {"HairColor", 0},
                             {"Impression", 0}});
    }

    /// Opens again each link that an input has closed: the player logs in again and takes a new seat.
    void repair() {
        if (stranger->closed) stranger = server.open("192.0.2.7");
        for (Player& player : players) {
            if (player.link->closed) logIn(player);
            if (player.seat && player.seat->closed) {
                player.seat = nullptr;
                seat(player, player.matchKind, player.group);
            }
        }
    }

    /// Tells the server of every link that has closed since, as the transport does, whichever side closed it; keeps
    /// what the links were sent, and opens them again.
    void settle() {
        for (const StandInPtr& link : links()) {
            harvest(*link);
            link->sent.clear();
            if (link->closed) server.close(link);
        }
        repair();
    }

    std::vector<StandInPtr> links() const {
        std::vector<StandInPtr> all{stranger};
        for (const Player& player : players) {
            all.push_back(player.link);
            if (player.seat) all.push_back(player.seat);
        }
        return all;
    }

    /// What "@name" stands for in the attributes of `player`.
    Json value(const std::string& name, const Player& player, Bytes& input) {
        const Player& other = &player == &cat() ? ann() : cat();
        const Player& friendly = &player == &bob() ? ann() : bob();
        const std::string mailKey = [&] {
            for (auto it = told.rbegin(); it != told.rend(); ++it) {
                if (it->isInteger() && it->asInt64() > now) return fmt::format("{}/{}", player.key, it->asInt64());
            }
            return player.key + "/0";
        }();
        if (name == "@text") return Json(input.text());
        if (name == "@user") return Json(player.user);
        if (name == "@password") return Json(input.next() < 192 ? "open sesame" : "guessed");
        if (name == "@partyKind") return Json(1 + input.next() % 10);
        if (name == "@coupon") {
            // A code of the operator's, as it stands or as a player might type it.
            const Json::Members& coupons = DataFiles::read("server/coupons").members();
            const std::uint8_t choice = input.next();
            std::string code = coupons[choice % coupons.size()].first;
            if (choice & 0x80)
                std::ranges::transform(code, code.begin(), [](unsigned char c) { return std::tolower(c); });
            return Json(choice & 0x40 ? " " + code + " " : code);
        }
        if (name == "@newName") return Json(player.user + std::to_string(input.next()));
        if (name == "@me") return Json(player.id);
        if (name == "@token") return Json(player.token);
        if (name == "@other") return Json(other.id);
        if (name == "@friend") return Json(friendly.id);
        if (name == "@friendName") return Json(friendly.user + "Shown");
        if (name == "@friendKey") return Json(friendly.key);
        if (name == "@friendHero") return Json(friendly.hero);
        if (name == "@hero") return Json(player.hero);
        if (name == "@heroEQUIP0") return Json(player.hero + "EQUIP0");
        if (name == "@key") return Json(player.key);
        if (name == "@party") return Json(partyId);
        if (name == "@world") return Json(worldTeam);
        if (name == "@mail") return Json(mailKey);
        if (name == "@match") return Json(matches.empty() ? "" : matches[input.next() % matches.size()]);
        if (name == "@item") return Json::object({{"type", "ITEM"}, {"ID", 1001}, {"Level", 1}});
        if (const auto found = records.find(name.substr(1)); found != records.end())
            return fill(found->second, player, input);
        return Json(name);
    }
    /// Replaces each "@name" within `template`, and each "@friend/@text" made of two.
    Json fill(const Json& given, const Player& player, Bytes& input) {
        if (given.isObject()) {
            Json filled = Json::object();
            for (const auto& [name, member] : given.members()) filled.set(name, fill(member, player, input));
            return filled;
        }
        if (!given.isString() || !given.asString().starts_with('@')) return given;
        const std::string& text = given.asString();
        if (const auto cut = text.find('/'); cut != std::string::npos) {
            const Json left = value(text.substr(0, cut), player, input);
            const Json right = value(text.substr(cut + 1), player, input);
            return Json(left.asString() + "/" + right.asString());
        }
        return value(text, player, input);
    }

    /// A value of an attribute that the input chooses: something the server said, a constant, or a text.
    Json chosen(Bytes& input) {
        const std::uint8_t choice = input.next();
        if (choice < 96 && !told.empty()) return told[told.size() - 1 - choice % told.size()];
        if (choice < 192) return kConstants[choice % kConstants.size()];
        if (choice < 224) return Json(input.text());
        if (choice < 240 && told.size() >= 2) {
            // Two values joined as the scripts' lists join them.
            const Json& a = told[input.next() % told.size()];
            const Json& b = told[input.next() % told.size()];
            const auto text = [](const Json& value) {
                return value.isString() ? value.asString() : std::to_string(value.asInt64());
            };
            return Json(text(a) + (choice & 1 ? "/" : ";") + text(b));
        }
        return Json(static_cast<std::int64_t>(input.next()) - 128);
    }
};

std::optional<World> world;

/// What a link throws when an input has told it to, as a stand-in for a fault of the server's own.
constexpr std::string_view kOwnFault = "a fault of the target's own";

/// An error logged is a fault found: the guard that refused the message has kept it from ending the server. Only the
/// faults that the input made are let through.
const Log::Listener faults([](Log::Level level, std::string_view line) {
    if (level != Log::Level::Error || line.find(kOwnFault) != std::string_view::npos) return;
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    std::abort();
});

/// Finds out once which of the table's kinds are events: the rest are requests of their own.
void readKinds() {
    const auto table = server::AdmissionTable::read(DataFiles::read("server/settings")["admission"]);
    for (const auto& group : table.requests) {
        for (const std::string& kind : group.kinds) kinds.push_back({kind});
    }
    World probe;
    for (Kind& kind : kinds) {
        const Json answer = probe.server.ask(probe.dan().link, kind.name, Json::object());
        kind.event = answer["errors"]["request"].asString() == "UNKNOWN";
        if (!kAttributes.contains(kind.name)) {
            std::fprintf(stderr, "The dispatcher's target sends no attributes for %s\n", kind.name.c_str());
            std::abort();
        }
    }
}

void request(World& world, Bytes& input) {
    const std::uint8_t who = input.next();
    const Kind& kind = kinds[input.next() % kinds.size()];
    Player& player = world.players[who % 4];
    Json attributes = world.fill(Json::parse(kAttributes.at(kind.name)), player, input);
    if (attributes.isString()) attributes = Json::object();
    for (int changes = input.next() % 4; changes > 0; --changes) {
        const std::string& name = kFieldNames[input.next() % kFieldNames.size()];
        attributes.set(name, world.chosen(input));
    }
    const StandInPtr& link = who & 0x80 ? world.stranger : player.link;
    // Now and then sent as the other sort, an event as a request and a request as an event.
    const bool asEvent = kind.event != ((who & 0x40) != 0);
    const Json answer = asEvent
                            ? world.ask(link, "event", Json::object({{"key", kind.name}, {"attributes", attributes}}))
                            : world.ask(link, kind.name, attributes);
    sent.insert(kind.name);
    if (!answer.isNull() && answer["errors"].isNull()) answered.insert(kind.name);
    if (std::getenv("HEARTHWALL_FUZZ_REFUSALS"))
        std::fprintf(stderr, "%s %s: %s\n", kind.name.c_str(), attributes.dump().c_str(), answer.dump().c_str());
}

void packet(World& world, Bytes& input) {
    const auto links = world.links();
    std::vector<StandInPtr> seats;
    for (const Player& player : world.players) {
        if (player.seat) seats.push_back(player.seat);
    }
    if (seats.empty()) return;
    const std::uint8_t who = input.next();
    RelayPacket sending{.opCode = kOps[input.next() % std::size(kOps)]};
    for (int field = 1, fields = input.next() % 5; field <= fields; ++field) {
        const std::uint8_t choice = input.next();
        if (choice < 64 && !world.peers.empty()) {
            sending.data.set(field, world.peers[choice % world.peers.size()]);
        } else if (choice < 128) {
            sending.data.set(field, static_cast<int>(input.next()) * (choice & 1 ? 1 : 349));
        } else if (choice < 160) {
            sending.data.set(field, now);
        } else if (choice < 176 && !world.peers.empty()) {
            sending.data.set(field, fmt::format("{}:Peer", world.peers[input.next() % world.peers.size()]));
        } else {
            sending.data.set(field, input.text());
        }
    }
    if (who & 0x40) sending.targets = {kRelayPeer};
    if (who & 0x20 && !world.peers.empty()) sending.targets.push_back(world.peers[input.next() % world.peers.size()]);
    const StandInPtr& seat = seats[who % seats.size()];
    const std::size_t before = seat->sent.size();
    world.server.sendPacket(seat, sending);
    world.harvest(*seat, before);
}

/// The password workers' queues on their own, with one thread held while jobs of several networks, blocks and lines
/// wait and some are dropped: every job must run or be told that it was dropped, once.
void workers(Bytes& input) {
    static server::WorkerPool pool(1, {4, 2, 1});
    // Shared with the jobs, which may still be returning when the last has been counted.
    struct Outcomes {
        std::mutex mutex;
        std::condition_variable changed;
        bool started = false, released = false;
        int done = 0;
        std::vector<int> byJob;
    };
    const auto state = std::make_shared<Outcomes>();
    const int jobs = input.next() % 24;
    state->byJob.resize(jobs);
    pool.post("hold", [state] {
        std::unique_lock lock(state->mutex);
        state->started = true;
        state->changed.notify_all();
        state->changed.wait(lock, [&] { return state->released; });
        ++state->done;
        state->changed.notify_all();
    });
    {
        std::unique_lock lock(state->mutex);
        state->changed.wait(lock, [&] { return state->started; });
    }
    const auto finished = [state](int job) {
        std::lock_guard lock(state->mutex);
        ++state->byJob[job];
        ++state->done;
        state->changed.notify_all();
    };
    using Line = server::WorkerPool::Line;
    for (int job = 0; job < jobs; ++job) {
        const std::uint8_t choice = input.next();
        const auto line = static_cast<Line>(choice % 3);
        pool.post(
            fmt::format("network{}", choice / 3 % 3), fmt::format("block{}", choice / 9 % 3),
            [finished, job] { finished(job); }, line, [finished, job] { finished(job); });
        if (choice & 0x80) {
            const std::uint8_t which = input.next();
            if (which & 1) pool.dropOldest({Line::Later});
            if (which & 2) pool.dropOldest({Line::Urgent, Line::Later});
            if (which & 4) pool.dropOldest({Line::Known});
        }
    }
    std::unique_lock lock(state->mutex);
    state->released = true;
    state->changed.notify_all();
    state->changed.wait(lock, [&] { return state->done == jobs + 1; });
    for (const int outcome : state->byJob) {
        if (outcome != 1) std::abort();
    }
}

}  // namespace

/// What one input leaves behind is the next one's server, so libFuzzer is told not to look for leaks after each.
extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments) {
    static std::vector<char*> given;
    static std::string noLeaks = "-detect_leaks=0";
    given.assign(*arguments, *arguments + *count);
    given.insert(given.begin() + 1, noLeaks.data());
    given.push_back(nullptr);
    *count = static_cast<int>(given.size()) - 1;
    *arguments = given.data();
    Log::setPrintedLevel(Log::Level::Error);
    readKinds();
    // With this set, the kinds that no input had answered without an error are printed at the end.
    if (std::getenv("HEARTHWALL_FUZZ_KINDS")) {
        std::atexit([] {
            std::string unanswered;
            for (const Kind& kind : kinds) {
                if (!answered.contains(kind.name)) unanswered += " " + kind.name;
            }
            std::fprintf(stderr, "kinds answered without an error: %zu of %zu; never:%s\n", answered.size(),
                         kinds.size(), unanswered.c_str());
        });
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes input(data, size);
    try {
        if (!world || ++world->inputs > kInputsPerServer) throw std::runtime_error("a fresh server");
        world->repair();
    } catch (const std::runtime_error&) {
        // An input changed a password, say, or used up the logins that its address may try.
        world.reset();
        world.emplace();
    }
    for (const StandInPtr& link : world->links()) link->fault = nullptr;
    while (!input.empty()) {
        switch (input.next() % 9) {
            case 0:
            case 1:
            case 2: request(*world, input); break;
            case 3: {
                const auto links = world->links();
                world->server.send(links[input.next() % links.size()], input.text());
                break;
            }
            case 4: packet(*world, input); break;
            case 5:
                now += kSteps[input.next() % std::size(kSteps)];
                world->server.server.tick();
                world->server.loop.runReady();
                break;
            case 6: {
                // The peer has gone.
                const auto links = world->links();
                links[input.next() % links.size()]->closed = true;
                break;
            }
            case 7: workers(input); break;
            default: {
                // The next few answers to a link, or what its seat sends others, fail on the server's side: the
                // guard refuses each message alone, and closes a link whose messages keep failing.
                const auto links = world->links();
                const StandInPtr& link = links[input.next() % links.size()];
                link->fault = [left = 1 + input.next() % 4]() mutable {
                    if (left-- > 0) throw std::runtime_error(std::string(kOwnFault));
                };
            }
        }
        try {
            world->settle();
        } catch (const std::runtime_error&) {
            world.reset();
            return 0;
        }
    }
    return 0;
}
