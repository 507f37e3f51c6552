#pragma once

#include "platform/services/games_service.hpp"
#include "platform/storage/storage.hpp"

namespace hw {

/// What logs in to a backend account. Stored accounts rely on how the two derived kinds are built.
struct Credentials {
    static constexpr std::string_view kGuestMark = "GEUST";

    std::string userName;
    std::string password;

    static Credentials ofGuest() {
        const std::string& device = storage().deviceId();
        return {device + std::string(kGuestMark), device + storage().settings.guestPasswordSuffix};
    }
    /// Of the player who is signed in to the games service.
    static Credentials ofGamesService() {
        const GamesService::Profile profile = gamesService().profile();
        return {profile.id + "Google", profile.userName};
    }
};

}  // namespace hw
