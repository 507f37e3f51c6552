#pragma once

#include <string>

namespace hw {

/// Names another player in a request for their profile.
struct InfoSend {
    /// As `Tribe`: the character has still to be fetched.
    static constexpr int kLooksUnknown = -1;

    std::string Id;
    std::string Nick;
    int Level = 0;
    int Job = 0;
    int Tribe = 0;
    int Gender = 0;
};

}  // namespace hw
