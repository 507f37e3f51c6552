#include "platform/storage/settings.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "platform/base/json.hpp"
#include "platform/base/log.hpp"
#include "platform/storage/files.hpp"
#include "platform/text/strings.hpp"

namespace hw {
namespace {

using Texts = std::vector<std::string>;
using KeyBindings = decltype(Settings::keys);

void forEachSetting(Settings& settings, auto visit) {
    visit("keys", settings.keys);
    visit("version", settings.version);
    visit("savePassword", settings.savePassword);
    visit("guestPasswordSuffix", settings.guestPasswordSuffix);
    visit("testPassword", settings.testPassword);
    visit("operatorNames", settings.operatorNames);
    visit("storeAddress", settings.storeAddress);
    visit("koreanForumAddress", settings.koreanForumAddress);
    visit("forumAddress", settings.forumAddress);
    visit("adApplicationId", settings.adApplicationId);
    visit("rewardedAdUnitId", settings.rewardedAdUnitId);
    visit("interstitialAdUnitId", settings.interstitialAdUnitId);
    visit("furtherLeaderboardId", settings.furtherLeaderboardId);
}

bool read(const Json& json, int& value) {
    if (json.isInteger()) value = json.asInt();
    return json.isInteger();
}

bool read(const Json& json, std::string& value) {
    if (json.isString()) value = json.asString();
    return json.isString();
}

bool read(const Json& json, Texts& values) {
    if (!json.isArray() || !std::ranges::all_of(json.items(), &Json::isString)) return false;
    values.clear();
    for (const Json& item : json.items()) values.push_back(item.asString());
    return true;
}

bool read(const Json& json, KeyBindings& bindings) {
    bool good = json.isObject();
    for (const auto& [control, keys] : json.members()) {
        good &= bindings.contains(control) && read(keys, bindings[control]);
    }
    return good;
}

std::string written(const Json& value) {
    return value.dump();
}

std::string written(const Texts& values) {
    return Json::array({values.begin(), values.end()}).dump();
}

std::string written(const KeyBindings& bindings) {
    Texts lines;
    for (const auto& [control, keys] : bindings) lines.push_back(fmt::format("    \"{}\": {}", control, written(keys)));
    return "{\n" + join(lines, ",\n") + "\n  }";
}

/// All but the keys are commented out, so that a newer game's defaults still take effect.
std::string exampleFile() {
    Settings defaults;
    std::string text = "// Hearthwall's settings. Take the slashes off a line to change it.\n{\n";
    forEachSetting(defaults, [&](std::string_view name, const auto& value) {
        if (name != "keys") text += fmt::format("  // \"{}\": {},\n", name, written(value));
    });
    return text + "  \"keys\": " + written(defaults.keys) + "\n}\n";
}

}  // namespace

Settings Settings::load(const std::string& path) {
    Settings settings;
    const std::optional<std::string> text = readWholeFile(path);
    if (!text) {
        replaceFile(path, exampleFile());
        return settings;
    }
    // The parser's own message is not logged: it may quote a password.
    const Json file = Json::tryParse(*text).value_or(Json());
    if (!file.isObject()) Log::warn("{} is not a JSON object; the default settings are used", path);
    for (const Json::Member& entry : file.members()) {
        bool good = false;
        forEachSetting(settings, [&](std::string_view name, auto& value) {
            if (name == entry.first) good = read(entry.second, value);
        });
        if (!good) Log::warn("{}: \"{}\" is unknown or has a wrong value", path, entry.first);
    }
    return settings;
}

}  // namespace hw
