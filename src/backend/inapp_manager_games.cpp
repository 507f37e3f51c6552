/*
 * Reports scores and achievements to the games service, announces what a new level opens, and
 * links a guest account. A link runs from SysncAutho through sign-in to one of two handlers;
 * success sends the account change to the backend, and finishLink takes the answer. Sync is raised
 * for that whole time, and both endings lower it and redraw the button.
 */
#include "backend/credentials.hpp"
#include "backend/inapp_manager.hpp"
#include "backend/network_manager.hpp"
#include "backend/push_message.hpp"
#include "core/chage_and_localiz.hpp"
#include "core/gamemanger.hpp"
#include "lobby/refusals.hpp"
#include "platform/services/backend_client.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/strings.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace hw {
namespace {

const List<std::string> kLeaderboards{"Level", "Defence", "InfinityRoom", "Power"};
const std::map<int, int> kGemsByLevel{{5, 10}, {10, 20}, {20, 30}, {30, 40}, {50, 50}, {75, 100}, {100, 200}};
constexpr int kMostNoticeLines = 5;

}  // namespace

void InappManager::GameServiceRank(int Kind, int Value) {
    if (kLeaderboards.hasIndex(Kind)) gamesService().reportScore(kLeaderboards[Kind], Value);
    gamesService().reportScore(storage().settings.furtherLeaderboardId, Value);
}

// Matches the exact level only: 10 unlocks "LEVEL 10" and adds 20 gems, while 11 does nothing. No
// level is remembered as rewarded, so call this once for each level reached.
void InappManager::GameserviceArcheve(int level) {
    const auto achievement = kGemsByLevel.find(level);
    if (achievement == kGemsByLevel.end()) return;
    const int gems = achievement->second;
    gamesService().unlockAchievement("LEVEL " + std::to_string(level));
    hub().setGem(gems);
    hub().ARAM(term("PURCHARGE_GEM") + ChageAndLocaliz::counted(gems));
}

void InappManager::AramLevelcontent(int level) {
    if (PreLevel == level) return;
    for (const GoodsWindowResult& slot : LevelAram) slot.Window->setActive(false);
    int lines = 0;
    for (const LevelContent& content : levelContents) {
        for (const int opening : content.Level) {
            // Keeps openings above PreLevel and up to level: going from 9 to 12, openings at 10
            // and 12 each take a line, and 15 does not. LevelAram needs a slot for each of the
            // five lines allowed.
            if (opening <= PreLevel || opening > level || lines == kMostNoticeLines) continue;
            // The translated term must hold a '/', since both halves are read below.
            const List<std::string> texts = split(term(content.Name), '/');
            const GoodsWindowResult& slot = LevelAram[lines++];
            slot.Window->setActive(true);
            slot.Icon->sprite = content.Icon;
            slot.Title->setText(texts[0]);
            slot.Number->setText(texts[1]);
        }
    }
    LevelAramWindow->setActive(lines > 0);
}

/// Signs in if that is still to be done; the screen then opens on a later press.
bool InappManager::mayOpenGamesScreen(std::string_view guestNotice) {
    if (gateway().pushMessage->Geust) {
        hub().toast(guestNotice);
    } else if (gamesService().isInitialised()) {
        return true;
    } else {
        gamesService().signIn();
    }
    return false;
}

void InappManager::ShowGoogleArcheve() {
    if (mayOpenGamesScreen("계정연동을 통해 PlayGame 업적을 확인하세요.")) gamesService().showAchievements();
}

void InappManager::ShowGoogleLeaderboard() {
    if (mayOpenGamesScreen("계정연동을 통해 PlayGame 랭킹을 확인하세요.")) gamesService().showLeaderboards();
}

void InappManager::SysncAutho() {
    if (refuses(whyNoLink())) return;
    // Set before showLink, which greys the button by it; whyNoLink also refuses a second press
    // while it is true.
    Sync = true;
    showLink();
    hub().LoadingOn();
    GamesService& service = gamesService();
    service.signOut();
    // Both handlers are in place before signIn, so its answer cannot come unheard.
    service.onSignInSucceeded = {this, [this] { GameServices_UserLoginSucceeded(); }};
    service.onSignInFailed = {this, [this] { GameServices_UserLoginFailed(); }};
    service.signIn();
}

void InappManager::GameServices_UserLoginFailed() {
    hub().LoadingOff();
    hub().toast("PlayGame 계정 로그인에 실패했습니다.");
    Sync = false;
    showLink();
}

void InappManager::GameServices_UserLoginSucceeded() {
    const Credentials linked = Credentials::ofGamesService();
    // The new name and password come from the signed-in games profile; the guest's password is
    // built again from the device id and the stored suffix.
    backend().send(BackendRequest::changeAccount(linked.userName, Credentials::ofGuest().password, linked.password),
                   this, [this](const BackendAnswer& answer) { finishLink(answer); });
}

void InappManager::finishLink(const BackendAnswer& answer) {
    if (answer.hasErrors()) {
        hub().toast(answer.errorContains("TAKEN") ? "연동 실패 : 연동하려는 계정이 이미 사용중입니다."
                                                  : "서버 오류 : 계정연동 실패(코드 003)");
    } else if (localSave().exists("GUEST")) {
        localSave().deleteKey("GUEST");
        localSave().save("PlayGame", true);
        hub().toast("PlayGame 계정 로그인으로 연동됩니다.");
        // Has to be set before showLink below: the Geust flag is not changed here, so linked_ is
        // what makes whyNoLink report the account as linked.
        linked_ = true;
    }
    hub().LoadingOff();
    Sync = false;
    showLink();
}

}  // namespace hw
