/*
 * Plays a second person against a server, without a game. Handlers set in the constructor file
 * what the backend and relay sessions report into public lists, which fill as the client is
 * polled; ask(), pollUntil() and the take methods do that polling. Given an account, the client
 * registers it, logs in and, if it was new, fills it through the same events that tests can send.
 * A match needs a logged-in backend session first, then a relay connection made with the token of
 * the match found.
 */
#include "support/test_client.hpp"

#include <chrono>
#include <thread>

#include "defence/formation.hpp"
#include "platform/base/data_files.hpp"
#include "platform/text/strings.hpp"
#include "server/rivals.hpp"

namespace hw {
namespace {

// Passes a good answer through, so a call can be wrapped in place; an answer with errors becomes
// an exception that names the attempted step.
BackendAnswer required(BackendAnswer answer, std::string_view what) {
    if (answer.hasErrors()) throw std::runtime_error(fmt::format("{} failed: {}", what, answer.errorText()));
    return answer;
}

template <class T, class Test>
std::vector<T> takeIf(std::vector<T>& list, Test test) {
    std::vector<T> taken;
    // The test runs twice on each element, here and in the erasing below, so it must give the same
    // result both times. Both lists keep their order.
    std::ranges::copy_if(list, std::back_inserter(taken), test);
    std::erase_if(list, test);
    return taken;
}

/// The levels from which a hero may wear each quality, from Poor up.
constexpr int kWearingLevels[] = {0, 20, 50, 90, 140, 200};

// Counts the levels reached, less one to make an index: level 60 has reached 0, 20 and 50, which
// gives quality 2. Level 50 gives 2 as well, and level 49 gives 1.
int bestWearableQuality(int level) {
    return static_cast<int>(std::ranges::count_if(kWearingLevels, [level](int from) { return from <= level; })) - 1;
}

/// The same piece in another quality: a row's name is its kind followed by its quality's name.
Json inQuality(Json item, int quality) {
    const Json& names = DataFiles::read("server/rivals")["qualityNames"];
    const std::string& worn = names[item["Quality"].asInt()].asString();
    std::string name = item["Name"].asString();
    // A name that does not end in its quality's name is left alone, though the quality itself
    // still changes.
    if (name.ends_with(worn)) name = name.substr(0, name.size() - worn.size()) + names[quality].asString();
    item.set("Name", name);
    item.set("Quality", quality);
    return item;
}

/// The tower table holds the traps from this kind on.
constexpr int kFirstTrap = 12;
// The slots of the wall's first line, by what stands on them.
constexpr int kTowerSlots[] = {0, 1, 2, 3};
constexpr int kTrapSlots[] = {4, 5};
constexpr int kSoldierSlots[] = {6, 7, 8, 9};
constexpr int kBossSlot = 30;

}  // namespace

// It polls in a second a step, not with a clock.
TestClient::TestClient(Connector& connector) : session(connector, false), connector_(connector) {
    // The handlers hold `this`, so the client must stay where it was built; with its copy
    // constructor deleted, it can be neither copied nor moved.
    session.onScriptMessage = [this](const auto& message) { pushes.push_back(message); };
    session.onTeamChat = [this](const auto& message) { chat.push_back(message); };
    session.onMatchFound = [this](const auto& message) { matches.push_back(message); };
    session.onSessionTerminated = [this](const auto& message) { terminatedWith = message.authToken; };
    relay.onPacket = [this](const auto& packet) { packets.push_back(packet); };
    relay.onPeerDisconnected = [this](int peer) { peersLeft.push_back(peer); };
}

TestClient::TestClient(Connector& connector, const AccountSeed& account) : TestClient(connector) {
    nickname = account.nickname;
    // Any error in registering is taken to mean that the account exists. If something else was
    // wrong, the login below is what throws.
    const bool isNew =
        !ask(BackendRequest::registration(account.userName, account.password, account.kingdom)).hasErrors();
    required(ask(BackendRequest::authentication(account.userName, account.password)), "logging in");
    if (isNew) prepare(account);
}

void TestClient::prepare(const AccountSeed& account) {
    const Json looks = Json::object({{"type", "CharacterAttriBute"},
                                     {"Job", account.job},
                                     {"Gender", account.gender},
                                     {"Tribe", 1},
                                     {"Hair", 0},
                                     {"Beard", -1},
                                     {"HairColor", 0},
                                     {"Impression", 0}});
    event("INIT_VALUE");
    // "General" packs numbers between slashes: level 20 with 500 gold and 30 gems is sent as
    // "20/0/500/30".
    event("Playerinfo", {{"CharacterAttriBute", looks},
                         {"General", fmt::format("{}/0/{}/{}", account.level, account.gold, account.gems)},
                         {"NickName", nickname}});
    if (account.outfitted) copyOutfit(account, looks);
    // Reads the deck back from the server, so it has to follow copyOutfit(), which saves it there.
    if (account.outfitted && account.defendsTheWall) placeDeckOnTheWall();
    // Read first and sent back unchanged, so that setting the stage and wave does not alter it.
    const Json tickets = event("getContent", {{"NickName", nickname}})["ContentList"]["Content"]["Dayil"];
    event("setContent", {{"NickName", nickname},
                         {"Stage", account.stage},
                         {"Wave", account.wave},
                         {"RaidDeck", ""},
                         {"PVPDeck", ""},
                         {"Dayil", tickets}});
}

/// Dresses a model in a scratch database and saves its records as a player would, so that any server can be seeded.
void TestClient::copyOutfit(const AccountSeed& account, const Json& looks) {
    server::Database scratch("");
    scratch.run("INSERT INTO accounts (id) VALUES ('model')");
    auto model = server::Character::create(scratch, "model", "Zero", nickname, looks);
    server::outfit(model, account.level);

    const Json gear = model.inventory("EQUIP");
    const int quality = bestWearableQuality(account.level);
    for (const auto& [slot, entry] : gear["inventoryList"].members()) {
        const Json item = account.wearsBestQuality ? inQuality(entry["ITEM"], quality) : entry["ITEM"];
        // Each piece is saved under a name made of three parts: for the nickname "ann" and the
        // slot "3" it is "annEQUIP3".
        event("SetInventory", {{"NickName", nickname + "EQUIP" + slot}, {"Item", item}});
    }
    // Has to come before the loop, which sends the model's "Content" record along with the others.
    model.update("Content", {{"RaidDeck", ""}});
    // The record's name also gives the event's: "Spell" is saved with "setSpell".
    for (const std::string name : {"Spell", "Part", "Relics", "Defence", "Content"}) {
        Json attributes = model.record(name);
        attributes.set("NickName", nickname);
        event("set" + name, attributes.members());
    }
}

/// A rival's defences stand only in its arena deck; the wall's formation counts within each family.
void TestClient::placeDeckOnTheWall() {
    const Json::Members name{{"NickName", nickname}};
    const Json deck = event("getContent", name)["ContentList"]["Content"]["PVPDeck"];
    Json formation = Json::object({{"type", "BatchSave"}, {"BatchValue", Json::array()}, {"BaseValue", Json::array()}});
    int towers = 0, traps = 0, soldiers = 0;
    // Adds to both lists at once, because they are matched by position: the third entry of
    // "BaseValue" is the slot of the third in "BatchValue".
    const auto place = [&](char family, int kind, int slot) {
        formation.edit("BatchValue").push(fmt::format("{}/{}", family, kind));
        formation.edit("BaseValue").push(slot);
    };
    for (const Json& entry : deck["BatchValue"].items()) {
        const std::vector<std::string> words = split(entry.asString(), '/');
        // An entry that is not a word and a number, such as "T" or "T/x", gives -1 and is passed
        // over.
        const int number = words.size() == 2 ? parseInt(words[1]).value_or(-1) : -1;
        if (number < 0) continue;
        // Towers and traps share the letter T, so "T/11" is a tower and "T/12" a trap. Once the
        // four tower slots are taken, a further tower fits no branch below and is left out; traps
        // and soldiers are limited in the same way.
        if (words[0] == "T" && number < kFirstTrap && towers < std::ssize(kTowerSlots)) {
            place('T', number, kTowerSlots[towers++]);
        } else if (words[0] == "T" && number >= kFirstTrap && traps < std::ssize(kTrapSlots)) {
            place('T', number, kTrapSlots[traps++]);
        } else if (words[0] == "U" && soldiers < std::ssize(kSoldierSlots)) {
            // The deck numbers units from the family's first number on, the wall from 0. If that
            // first number were 40, "U/42" would be placed as 2.
            place('U', number - firstDeckNumber(Family::Unit), kSoldierSlots[soldiers++]);
        } else if (words[0] == "M") {
            place('M', number - firstDeckNumber(Family::Boss), kBossSlot);
        }
    }
    // Starts from the record that the server holds and replaces its formation, so the other
    // defence values saved by copyOutfit() stay.
    Json defence = event("getDefence", name)["DefenceList"]["Defence"];
    defence.set("TowerBatch", formation);
    defence.set("NickName", nickname);
    event("setDefence", defence.members());
}

BackendAnswer TestClient::ask(const BackendRequest& request) {
    // Shared with the handler, which may outlive this call: if the wait ends in an exception, a
    // late answer still has somewhere to be written.
    const auto answer = std::make_shared<std::optional<BackendAnswer>>();
    session.send(request, [answer](const BackendAnswer& given) { *answer = given; });
    // An answer with errors ends the wait like any other and is returned; it is silence that
    // throws.
    if (!pollUntil([&] { return answer->has_value(); })) throw std::runtime_error("no answer to " + request.kind);
    return **answer;
}

Json TestClient::event(std::string key, Json::Members attributes) {
    return required(ask(BackendRequest::event(key, std::move(attributes))), key).scriptData;
}

void TestClient::poll() {
    session.poll(++polls_);  // a second a poll, so that it reconnects at once
    relay.poll();
}

bool TestClient::pollUntil(const std::function<bool()>& condition, double limitSeconds) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    // Polls once before the first look, so the condition sees what has already arrived. It is also
    // tested before the time, so one that comes true at the last poll still counts.
    for (poll(); !condition(); poll()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void TestClient::joinMatch(const std::string& shortCode, const std::string& group) {
    // Forgets earlier matches, so that enterMatch() waits for the one asked for here and does not
    // take the token of an old one.
    matches.clear();
    required(ask(BackendRequest::matchmaking(shortCode, group, 0)), "matchmaking");
    enterMatch();
}

void TestClient::enterMatch() {
    if (!pollUntil([this] { return !matches.empty(); })) throw std::runtime_error("no match was found");
    relay.connect(connector_, matches.back().accessToken);
    // The greeting contains the peer's number, so it must wait until the relay is ready. Peer 2
    // with the nickname "ann" sends "2:ann".
    if (!pollUntil([this] { return relay.ready(); })) throw std::runtime_error("the relay did not let us in");
    sendToRelay(op::kHello, {fmt::format("{}:{}", *relay.peerId(), nickname)});
}

void TestClient::sendToPeers(int opCode, RelayData data) {
    // Names no targets, whereas sendToRelay() names the relay as the sole one.
    relay.send({.opCode = opCode, .data = std::move(data)});
}

void TestClient::sendToRelay(int opCode, RelayData data) {
    relay.send({.opCode = opCode, .data = std::move(data), .targets = {kRelayPeer}});
}

std::vector<ScriptMessage> TestClient::takePushes(std::string_view code) {
    // Takes in new arrivals first, but does not wait for them: the result may be empty. Pushes
    // with other codes stay for later calls.
    poll();
    return takeIf(pushes, [code](const ScriptMessage& push) { return push.code == code; });
}

std::vector<RelayPacket> TestClient::takePackets(int opCode) {
    poll();
    return takeIf(packets, [opCode](const RelayPacket& packet) { return packet.opCode == opCode; });
}

void fillBossGauge(TestClient& peer, int firstMonster) {
    // Rounds up to whole reports, each with a new monster number. Were the gauge 100 and a kill
    // worth 30, the points would run through 0, 30, 60 and 90, which makes four reports.
    for (int points = 0, monster = firstMonster; points < kFullBossGauge; points += kMostKillPoints, ++monster)
        peer.sendToRelay(op::kBossGauge, {kMostKillPoints, monster});
}

}  // namespace hw
