#pragma once

#include <optional>

#include "platform/services/queued_service.hpp"

namespace hw {

/// Stands in for a games service: one local profile with its best scores and achievements.
class GamesService : public QueuedService {
public:
    struct Profile {
        std::string id;
        /// Serves as the backend password, so it is random and is never shown.
        std::string userName;
    };

    /// Set to subscribe, and to {} to unsubscribe.
    Callback<> onSignInSucceeded;
    Callback<> onSignInFailed;
    /// Tests clear this to see a sign-in fail.
    bool available = true;

    /// Signs in; this is also how the service is initialised. The result comes in the next frame.
    void signIn();
    void signOut() { signedIn_ = false; }
    bool isInitialised() const { return signedIn_; }
    /// Empty unless signed in.
    Profile profile() const;

    /// Keeps the best score of each leaderboard.
    void reportScore(const std::string& leaderboard, std::int64_t score);
    std::optional<std::int64_t> bestScore(const std::string& leaderboard) const;
    void unlockAchievement(const std::string& name);
    bool isUnlocked(const std::string& name) const;

    /// The two screens of data/ui/device.json.
    void showLeaderboards() { show("ui/device:leaderboards"); }
    void showAchievements() { show("ui/device:achievements"); }

private:
    void show(std::string_view screenTemplate);

    bool signedIn_ = false;
    Ref<Object> screen_;
};

inline GamesService& gamesService() {
    return world().system<GamesService>();
}

}  // namespace hw
