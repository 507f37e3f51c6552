#pragma once

#include <string>

#include "platform/base/json.hpp"

namespace hw::server {

/// Thrown by a script: undoes what the request changed and answers with the error {subject: word}.
struct Refusal {
    std::string subject;
    std::string word;
    Json body = Json::object();
    /// The link is closed once the refusal has gone out: it has gone on asking long after it was told to wait.
    bool endsLink = false;
};

}  // namespace hw::server
