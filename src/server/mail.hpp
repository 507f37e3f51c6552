#pragma once

#include "server/character.hpp"
#include "server/context.hpp"

namespace hw::server {

/// The three texts are explained in data/server/mail.json.
struct Mail {
    std::string type;
    std::string name;
    std::string description;
    int days = 7;
};

/// Also lights the owner's badge, if online.
void sendMail(Context& context, const Character& character, const Mail& mail);
void sendWelcomeMail(Context& context, const Character& character);

}  // namespace hw::server
