/*
 * Keeps a local player's profile, best scores and achievements in a save file, and opens the
 * screens that show them. Only `profile` depends on being signed in; scores and achievements are
 * stored and read without it.
 */
#include "platform/services/games_service.hpp"

#include "platform/storage/storage.hpp"
#include "platform/text/strings.hpp"

namespace hw {
namespace {

SaveFile& records() {
    return storage().saveFile("services.sav");
}

}  // namespace

void GamesService::signIn() {
    answerLater([this] {
        signedIn_ = available;
        if (!signedIn_) return onSignInFailed();
        // The id is saved after the name and is the one tested, so a profile with an id already
        // has its name. Later sign-ins reuse both.
        if (!records().exists("playerId")) {
            records().save("userName", "player-" + randomHex(12));
            records().save("playerId", "g" + randomHex(8));
        }
        onSignInSucceeded();
    });
}

GamesService::Profile GamesService::profile() const {
    if (!signedIn_) return {};
    return {records().load<std::string>("playerId"), records().load<std::string>("userName")};
}

void GamesService::reportScore(const std::string& leaderboard, std::int64_t score) {
    const std::optional<std::int64_t> best = bestScore(leaderboard);
    // A first score is kept whatever its value. With 120 stored, another 120 writes nothing and
    // 121 replaces it.
    if (!best || score > *best) records().save("score/" + leaderboard, std::to_string(score));
}

std::optional<std::int64_t> GamesService::bestScore(const std::string& leaderboard) const {
    return parseLong(records().load<std::string>("score/" + leaderboard));
}

void GamesService::unlockAchievement(const std::string& name) {
    records().save("achievement/" + name, true);
}

bool GamesService::isUnlocked(const std::string& name) const {
    // The key's presence alone counts; its value is not read.
    return records().exists("achievement/" + name);
}

void GamesService::show(std::string_view screenTemplate) {
    if (screen_) destroy(screen_);
    screen_ = instantiate(loadTemplate(screenTemplate));
}

}  // namespace hw
