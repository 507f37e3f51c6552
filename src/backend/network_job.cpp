/*
 * Sends a character's summary to the backend and records in result whether the answer came without
 * errors.
 */
#include "backend/network_job.hpp"

#include "platform/services/backend_client.hpp"

namespace hw {

void NetworkJob::execute() {
    // Default values give "1/0/0/0/", level first and pos last.
    const Json::Members attributes{{"General", fmt::format("{}/{}/{}/{}/{}", Level, EXP, Gold, Gem, pos)},
                                   {"Nickname", MyNickname},
                                   {"CharacterAttriBute", "0"},
                                   {"Impression", "0"}};
    backend().send(BackendRequest::event("Playerinfo", attributes), this,
                   [this](const BackendAnswer& answer) { result = !answer.hasErrors(); });
}

}  // namespace hw
