#pragma once

#include <string>

#include "platform/base/json.hpp"

namespace hw::server {

/// Thrown by a script: undoes what the request changed and answers with the error {subject: word}.
struct Refusal {
    std::string subject;
    std::string word;
    Json body = Json::object();
};

}  // namespace hw::server
