#include "server/context.hpp"

#include <chrono>
#include <cmath>

#include "platform/base/data_files.hpp"

namespace hw::server {

std::int64_t systemClock() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

namespace {

Json replaced(Json settings, const Json& replacements) {
    for (const auto& [key, value] : replacements.members()) {
        if (value.isObject() && settings[key].isObject()) {
            settings.set(key, replaced(settings[key], value));
        } else {
            settings.set(key, value);
        }
    }
    return settings;
}

}  // namespace

Context::Context(Options given)
    : options(std::move(given)),
      settings(replaced(DataFiles::read("server/settings"), options.settings)),
      db(options.databaseFile,
         std::llround(settings["databaseLogMegabytes"].asDouble(Database::kMostLogBytes >> 20) * (1 << 20))) {}

std::string Context::displayName(const std::string& account) {
    return db.value("SELECT display_name FROM accounts WHERE id = ?", {account}).asString();
}

void Context::tell(const std::string& account, std::string_view code, const std::string& sender,
                   std::string_view message) {
    if (!presence.online(account)) return;
    presence.pushScript(account, code,
                        {{"displayName", displayName(sender)}, {"message", message}, {"senderId", sender}});
}

}  // namespace hw::server
