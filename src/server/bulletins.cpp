// What the operator publishes to everyone: the version and maintenance state, notices and coupons.

#include <fmt/chrono.h>

#include <algorithm>

#include "platform/base/data_files.hpp"
#include "platform/text/strings.hpp"
#include "server/request.hpp"

namespace hw::server {
namespace {

std::tm calendar(const Context& context) {
    return fmt::gmtime(static_cast<std::time_t>(context.now() / 1000));
}

Json getVersion(Request& request) {
    const Settings& settings = request.context.settings;
    const Settings::Maintenance& maintenance = settings.maintenance;
    return Json::object({
        {"Version", settings.oldestClient},
        {"Status", maintenance.running ? 1 : 0},
        {"CurrentTime", fmt::format("{:%Y-%m-%d %H:%M} UTC", calendar(request.context))},
        {"StatusValue", fmt::format("{}/{}", maintenance.left.count(), maintenance.extra.count())},
    });
}

/// A notice's text in the reader's language: ["Korean", "English"], as the game's terms are, or one for both.
const std::string& inLanguage(const Json& text, int language) {
    return text.isArray() ? text[std::min(language, text.size() - 1)].asString() : text.asString();
}

Json noticeLines(const Json& notices, int language) {
    Json lines = Json::array();
    for (const Json& notice : notices.items()) {
        lines.push(fmt::format("{}>{}>{}>{}", inLanguage(notice["title"], language), notice["date"].asString(),
                               inLanguage(notice["text"], language),
                               notice.has("link") ? notice["link"].asString() : "NoLink"));
    }
    return lines;
}

Json getNotice(Request& request) {
    const Json& board = DataFiles::read("server/notices");
    // A game that does not say its language reads the first, as the terms' first is the game's own.
    const int language = request.attributes["Language"] == "English" ? 1 : 0;
    return Json::object(
        {{"Notice", noticeLines(board["notices"], language)}, {"Event", noticeLines(board["events"], language)}});
}

std::string redeem(Request& request) {
    std::string code(trim(request.text("Coupon")));
    std::ranges::transform(code, code.begin(), [](unsigned char c) { return std::toupper(c); });
    const Json& coupon = DataFiles::read("server/coupons")[code];
    if (coupon.isNull()) return "Notting";
    const std::string today = fmt::format("{:%Y-%m-%d}", calendar(request.context));
    if (coupon.has("lastDay") && coupon["lastDay"].asString() < today) return "TimeOut";
    if (request.db.run("INSERT OR IGNORE INTO used_coupons VALUES (?, ?)", {request.account(), code}) == 0) {
        return "AleadyUse";
    }
    std::string list = "x";  // the client skips the first element
    for (const auto& [name, amount] : coupon["rewards"].members()) list += fmt::format("/{}:{}", name, amount.asInt());
    return list;
}

}  // namespace

void addBulletinScripts(Scripts& scripts) {
    scripts.events["getVersion"] = getVersion;
    scripts.events["getNotice"] = getNotice;
    scripts.events["getCoupon"] = [](Request& request) { return Json::object({{"Waht", redeem(request)}}); };
}

}  // namespace hw::server
