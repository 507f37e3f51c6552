/*
 * Shows notices and events, redeems coupon codes and does the arithmetic of ratings. The notice
 * answer becomes a list of entries, and choosing one fills the detail view. A coupon goes from
 * getUseCoupon through the backend to onCoupon, and getCouponItem then credits and lists its
 * rewards one by one. Couponing stays set from the request to the answer, so one code is handled
 * at a time.
 */
#include <fmt/core.h>

#include "backend/network_manager.hpp"
#include "core/debug.hpp"
#include "core/gamemanger.hpp"
#include "lobby/lobby_rules.hpp"
#include "lobby/notices.hpp"
#include "lobby/refusals.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/net/backend_messages.hpp"
#include "platform/services/device.hpp"
#include "platform/storage/localization.hpp"
#include "platform/storage/storage.hpp"
#include "platform/text/strings.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/text.hpp"

namespace hw {
namespace {

// Stands in a notice's link field when it has none; it hides the link's row and keeps GoLink from
// opening it.
constexpr std::string_view kNoLink = "NoLink";
constexpr int kNoticeParts = 4;
constexpr int kRatingStake = 20;

}  // namespace

void UIManager::onNotices(const BackendAnswer& answer) {
    if (answer.hasErrors()) return Debug::Log("Notice : " + answer.errorText());
    listNotices(answer.scriptData["Notice"], NoticeList, NoticeIcon, NotcieItems);
    listNotices(answer.scriptData["Event"], EventList, EventIcon, EventItems);
}

void UIManager::listNotices(const Json& entries, Ref<Object> parent, const std::string& icon,
                            List<Ref<Notices>>& made) {
    for (const Json& text : entries.items()) {
        const List<std::string> parts = split(text.asString(), '>');
        // An entry with too few parts is logged and skipped, and the others are still listed.
        if (parts.count() < kNoticeParts) {
            Debug::Log("Notice : " + text.dump());
            continue;
        }
        made.push_back(instantiate(NoticeTemplate, parent));
        // Each new entry moves to the front, so the last one in the answer is shown on top, while
        // made keeps the order of the answer.
        made.back()->object().setSiblingIndex(0);
        made.back()->Setting(parts, icon);
    }
}

void UIManager::DetailNotice(const getNotice& notice) {
    noticeViews.List->setActive(false);
    noticeViews.Detail->setActive(true);
    // Written even when there is no link, because GoLink is given a text and decides by what it
    // says.
    detailNoticeInfo.Link->setText(notice.Link);
    detailNoticeInfo.Link->object().parent()->setActive(notice.Link != kNoLink);
    detailNoticeInfo.Title->setText(notice.Date + " : " + notice.Title);
    detailNoticeInfo.Context->setText(notice.Context);
}

void UIManager::GoLink(Ref<Text> link) {
    if (link->text() != kNoLink) device().openLink(link->text());
}

void UIManager::GoURL() {
    const Settings& settings = storage().settings;
    device().openLink(currentLanguage() == Language::Korean ? settings.koreanForumAddress : settings.forumAddress);
}

std::string UIManager::whyNoCoupon(const std::string& code) {
    return code.empty() ? term("Lobby.TypeACode") : std::string();
}

void UIManager::getUseCoupon(Ref<InputField> field) {
    // The empty code is refused first, so it does not set Couponing. The exchange then sets the
    // flag and stops the call if a request was already waiting.
    if (refuses(whyNoCoupon(field->text())) || std::exchange(Couponing, true)) return;
    hub().LoadingOn();
    request("getCoupon", {{"Coupon", field->text()}}, &UIManager::onCoupon);
}

void UIManager::onCoupon(const BackendAnswer& answer) {
    hub().LoadingOff();
    // Cleared ahead of every return, so the player can try another code after a failure.
    Couponing = false;
    if (answer.hasErrors()) Debug::Log(answer.errorText());
    // One field carries either a word for a refused code, which also names the message, or the
    // list of rewards.
    const std::string& outcome = answer.scriptData["Waht"].asString();
    if (answer.hasErrors() || outcome.empty()) return hub().toast("Notting");
    if (outcome == "TimeOut" || outcome == "Notting" || outcome == "AleadyUse") return hub().toast(outcome);
    getCouponItem(outcome);
}

// Takes elements separated by '/', each reward written as "id:amount". In "x/EquipRare:2" the x is
// skipped, and EquipRare is credited twice and shown in the first row.
void UIManager::getCouponItem(const std::string& list) {
    CleanCoupon();
    const List<std::string> rewards = split(list, '/');
    // Looks at the whole list: one such word anywhere makes every reward other than gems and gold
    // count as a box.
    const bool listsBoxes = containsText(list, "Legandary") || containsText(list, "Rare") || containsText(list, "Epic");
    std::string lines;
    // The first element is no reward.
    for (int n = 1; n < rewards.count(); ++n) {
        const List<std::string> parts = split(rewards[n], ':');
        const std::string& id = parts[0];
        // A missing or unreadable amount counts as 0.
        const int amount = parts.hasIndex(1) ? parseInt(parts[1]).value_or(0) : 0;
        // Rewards beyond the last row have no picture but are still credited and written into the
        // text.
        const Ref<Object> row = Coupons.hasIndex(n - 1) ? Coupons[n - 1] : nullptr;
        if (row) row->setActive(true);
        if (!creditCoupon(rewards[n], id, amount, listsBoxes)) continue;
        const itemETCinfo* material = eTCDatabase->GetByID(id);
        if (row) row->child(0)->get<Image>()->sprite = material ? material->Icon : NoneImage;
        lines += fmt::format("[{}]{} : {}\n", n, material ? term(id) : id, Gamemanger::GetThousandCommaText(amount));
    }
    Coupos_text->setText(lines);
}

/// Credits and saves one reward; false when it is of no known kind.
bool UIManager::creditCoupon(const std::string& reward, const std::string& id, int amount, bool listsBoxes) {
    // Gems and gold are tested before boxes, since listsBoxes would otherwise claim them as goods.
    if (containsText(reward, kGemId)) {
        hub().setGem(amount);
        gateway().ResourceSave();
    } else if (containsText(reward, kGoldId)) {
        hub().setGold(amount);
        gateway().ResourceSave();
    } else if (listsBoxes || containsText(reward, "Box")) {
        Godds_ItemAdd(id, amount);
        gateway().GoodsSave();
    } else {
        return false;
    }
    return true;
}

// Also run before each new list, so no row of an earlier coupon stays visible.
void UIManager::CleanCoupon() {
    for (const Ref<Object>& row : Coupons) row->setActive(false);
    Coupos_text->setText("");
}

void UIManager::getDayilContent() {
    hub().dayilContent.Hunt = 0;
    hub().HuntSige_TEXT->setText("0");
}

/// 500 more for every fifty levels from level 100, up to 5,000.
int UIManager::Level_Rating(int level) {
    // The division drops the remainder: levels 100 to 149 give 500 extra and level 150 gives
    // 1,000. Below 100 nothing is added, and from level 450 on it stays at 4,000.
    return kFirstRating + 500 * std::clamp(level / 50 - 1, 0, 8);
}

int UIManager::WinCal(int rating) {
    return saturatedSum(rating, kRatingStake);
}

int UIManager::LoseCal(int rating) {
    // Raising the rating to the stake before subtracting keeps the result from going below 0:
    // 1,015 becomes 995, and 15 becomes 0.
    return std::max(rating, kRatingStake) - kRatingStake;
}

}  // namespace hw
