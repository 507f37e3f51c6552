/*
 * Plays the team lobby sample through its own controls against a local test server, while a bare
 * client stands in for the second member. Poses are checked both ways: one that Bob sends must
 * place a cube here, and a key held here must show in the packets he receives. Leaving must then
 * quit the game and take the team off the list.
 */
#include "app/game.hpp"
#include "platform/net/relay_ops.hpp"
#include "platform/scene/scenes.hpp"
#include "realtime/create_team.hpp"
#include "realtime/game_controll.hpp"
#include "support/game/game_test.hpp"

namespace hw {
namespace {

TEST(Prototype, TeamMatesSeeEachOthersCubesAndLeavingQuits) {
    ErrorWatch errors;
    errors.allowRefusal("register", "TAKEN");  // the second press of Login finds the name that the first made
    // The folder and the server are declared before the game, which uses both, so they are
    // destroyed after it.
    const TemporaryFolder home;
    TestServer server;
    const Game game({.home = home.path(), .connector = &server, .firstScene = "samples/team_lobby"});
    TestPlayer player;
    player.waitUntilShown("Lobby/Login");
    player.type("Lobby/Name", "Tester");
    for (const char* control : {"Lobby/Login", "Lobby/Login", "Lobby/Create_Team"}) player.click(control);
    const Ref<GameControll> sample = CreateTeam::instance->controll;
    player.waitUntil([&] { return static_cast<bool>(sample->ME_cube); });

    // As another lobby would: its team is open, so one who was never invited finds it and joins.
    TestClient bob(server, {.userName = "Bob"});
    const std::string team = bob.ask(BackendRequest::listTeams("Party")).teams.at(0).id;
    EXPECT_EQ(team, CreateTeam::instance->TeamID);
    ASSERT_FALSE(bob.ask(BackendRequest::joinTeam(team, "Party")).hasErrors());
    bob.joinMatch(match_code::kPrototype, team);
    bob.sendToPeers(op::kMove, {Vec3(-6, 0, 3), Vec3(0), Vec3(0, 45, 0)});
    sample->Connect_User(5);
    player.holdKey("right");
    // One wait serves both directions: Bob's pose arrives while the held key moves this player.
    player.wait(0.5s);
    EXPECT_LT(distance(sample->transforms_user[2]->position(), Vec3(-6, 0, 3)), 0.01f);
    // Only the newest packet counts, since earlier ones may predate most of the movement.
    EXPECT_GT(bob.takePackets(op::kMove).back().data.getVector(1)->x, 4);
    EXPECT_EQ(player.flaws(), "");
    player.shot("prototype");

    player.click("Lobby/Leave");
    player.waitUntil([] { return world().quitting(); });
    // Bob himself never leaves the team, yet it must no longer be listed.
    EXPECT_TRUE(bob.ask(BackendRequest::listTeams("Party")).teams.empty());
}

}  // namespace
}  // namespace hw
