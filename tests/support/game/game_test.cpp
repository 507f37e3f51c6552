/*
 * Drives the whole game through its screens as a person would, by default against a TestServer
 * with a file of its own. `launch` builds a Game and `quitGame` takes it down, while the
 * credentials, the home folder and `calendarSeconds_` outlast it, so a later launch carries on
 * from there. The login steps follow the order of the screens, as `startAsNewHero` shows, and the
 * last login is remembered in `logInAgain_` for restarts.
 */
#include "support/game/game_test.hpp"

#include "app/game.hpp"
#include "backend/local_keys.hpp"
#include "backend/network_manager.hpp"
#include "backend/push_message.hpp"
#include "core/gamemanger.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/scene/time.hpp"
#include "platform/services/backend_client.hpp"
#include "platform/storage/localization.hpp"
#include "platform/storage/storage.hpp"
#include "platform/text/strings.hpp"

namespace hw {

GamePlayer::GamePlayer()
    : credentials_(std::make_shared<MemoryCredentialStore>()), calendarSeconds_(WorldOptions().calendarStartSeconds) {
    startServer();
}

GamePlayer::~GamePlayer() {
    quitGame();
}

void GamePlayer::startServer() {
    // The old server must let go of the file before a new one opens it; assigning alone would
    // build the new one first.
    server_.reset();
    server_ = std::make_unique<TestServer>(serverHome_.file("server.db"));
    server_->follow([this] { return worldExists() ? Time::nowMilliseconds() : calendarSeconds_ * 1000; });
}

void GamePlayer::launch() {
    quitGame();
    // An address wins over `connector`, and that over our own server; with an address no connector
    // is passed at all.
    game_ = std::make_unique<Game>(GameOptions{.home = home_.path(),
                                               .language = language,
                                               .server = serverAddress,
                                               .connector = serverAddress ? nullptr
                                                            : connector   ? connector
                                                                          : server_.get(),
                                               .credentials = credentials_,
                                               .world = {.seed = seed, .calendarStartSeconds = calendarSeconds_}});
    waitUntilShown("TitleScreen/Entrance");
}

void GamePlayer::quitGame() {
    if (!game_) return;
    // Needs the world, as the clock on the next line does, so both are read before the game is
    // destroyed.
    EXPECT_EQ(join(world().system<Localization>().unknownKeys(), ", "), "") << "unknown terms were looked up";
    // Rounding up keeps the calendar from going back: 1000500 ms is kept as 1001 s.
    calendarSeconds_ = Time::nowMilliseconds() / 1000 + 1;
    game_.reset();
}

void GamePlayer::startAsNewHero(Job job, bool skipsTutorial) {
    launch();
    giveConsent();
    logInAsGuest();
    passVersionCheck();
    nameKingdom("Emberton");
    createHero(job, "Rowan");
    enterWorld(skipsTutorial);
}

void GamePlayer::startAs(const AccountSeed& account) {
    server_->seed(account);
    launch();
    if (isShown("Consent")) giveConsent();
    logIn(account.userName, account.password);
    passVersionCheck();
    enterWorld();
}

void GamePlayer::restartGame(Seconds away) {
    quitGame();
    comeBack(away);
}

void GamePlayer::restartGameAndServer(Seconds away) {
    quitGame();
    // The new server follows the calendar but lacks what a test had advanced the old one by, so
    // the gap is made up: 5000000 ms before and 2000000 ms after call for 3000 seconds.
    const std::int64_t now = server_->now();
    startServer();
    server_->advance(static_cast<double>(now - server_->now()) / 1000);
    comeBack(away);
}

// Needs an earlier login, as an empty `logInAgain_` throws when called. The calendar moves before
// `launch`, which hands it to the new world.
void GamePlayer::comeBack(Seconds away) {
    calendarSeconds_ += static_cast<std::int64_t>(away.count());
    launch();
    const std::function<void()> logInAsBefore = logInAgain_;  // a copy, as logging in replaces it
    logInAsBefore();
    passVersionCheck();
    enterWorld(false);
}

void GamePlayer::giveConsent() {
    click("Consent/Items/Adverting");
    click("Consent/Items/Notification");
    click("Consent/Confirm");
}

void GamePlayer::logInAsGuest() {
    logInAgain_ = [this] { logInAsGuest(); };
    click("Entrance/Guest");
    if (find("GuestWarning")->activeSelf()) click("GuestWarning/Yes");
}

void GamePlayer::logIn(const std::string& id, const std::string& password) {
    // Keeps copies of both strings, as the caller's may be gone by the next restart. On a restart
    // `id` and `password` refer to the strings inside the running closure, which this assignment
    // would destroy if `comeBack` called the member itself.
    logInAgain_ = [=, this] { logIn(id, password); };
    // The same button opens the fields on a first click and sends them on the next.
    if (!isShown("LoginFields/Id")) click("Entrance/LogIn");
    type("LoginFields/Id/Input", id);
    type("LoginFields/Password/Input", password);
    click("Entrance/LogIn");
}

void GamePlayer::passVersionCheck() {
    waitUntilShown("Version/Message");
    click("Version/Yes");
    waitUntilShown("SelectCanvas/Start");
}

void GamePlayer::nameKingdom(const std::string& name) {
    type("KingdomName/Input", name);
    click("KingdomName/Confirm");
}

void GamePlayer::createHero(Job job, const std::string& nickname) {
    click("SelectCanvas/Create");
    // The button carries the enum's number, so Archer is J2 and the values of Job must match the
    // screen.
    click(fmt::format("CreateCanvas/J{}", static_cast<int>(job)));
    click("CreateCanvas/Calling/Next");
    click("CreateCanvas/Looks/Next");
    type("CreateCanvas/Nickname", nickname);
    click("CreateCanvas/Nickname/Confirm");
    waitUntilShown("SelectCanvas/Start");
}

void GamePlayer::enterWorld(bool skipsTutorial) {
    // Kept under the hero's nickname, and saved before the click that starts the main scene.
    if (skipsTutorial) localSave().save(LocalKey::tutorial(scenes().findComponent<PushMessage>()->NickName), -1);
    click("SelectCanvas/Start");
    constexpr int kHeroLoads = 5;
    waitUntil(
        [] { return NetworkManager::networkManager && gateway().PlayerValue >= kHeroLoads && !scenes().isLoading(); },
        20s, "the main scene and the hero's data");
    // Each cover is looked up once and has 20 seconds of its own to go.
    for (const char* cover : {"Covers/StartCover", "Covers/Fade", "Covers/Loading"})
        waitUntil([object = find(cover)] { return !object->activeSelf(); }, 20s, "the main scene to be uncovered");
}

void GamePlayer::openMenu(const std::string& tile) {
    const bool inHeroMenu = List<std::string>{"Inventory", "Skills", "Online", "Shop"}.contains(tile);
    // "Mail" becomes Hud/SideMenu/Mail, reached through Hud/Menu, and "Shop" becomes
    // Hud/IconMenu/Icons/Shop, reached through Hud/HeroMenu. A tile missing from the list above is
    // taken for one of the side menu.
    const std::string path = (inHeroMenu ? "Hud/IconMenu/Icons/" : "Hud/SideMenu/") + tile;
    if (!isShown(path)) click(inHeroMenu ? "Hud/HeroMenu" : "Hud/Menu");
    click(path);
}

void GamePlayer::turnUpright() {
    openMenu("Settings");
    click("SettingWindow/Portrait");
    click("SettingWindow/Close");
}

void GamePlayer::waitToSee(const std::string& words, Seconds limit) {
    waitUntil([&] { return sees(words); }, limit, "the words \"" + words + "\"");
}

// Turns the asynchronous answer into a return value by waiting until the callback has stored it.
// An answer with errors throws PlayerIsStuck, so the caller gets data only from an event that was
// accepted.
Json GamePlayer::askServer(std::string key, Json::Members attributes) {
    const Tracked receiver;
    std::optional<BackendAnswer> answer;
    backend().send(BackendRequest::event(key, std::move(attributes)), &receiver,
                   [&](const BackendAnswer& arrived) { answer = arrived; });
    waitUntil([&] { return answer.has_value(); }, 5s, "the answer to " + key);
    if (answer->hasErrors()) throw PlayerIsStuck(key + " was refused: " + answer->errorText());
    return answer->scriptData;
}

std::string GamePlayer::userId() const {
    return backend().userId();
}

}  // namespace hw
