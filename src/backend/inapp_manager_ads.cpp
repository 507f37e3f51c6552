/*
 * Rewards the player with gems or double speed for a watched video. ShowAD and TwoShowAD note the
 * kind in aDType before showing anything; the reward arrives later by callback, and grantAdReward
 * reads aDType to choose the grant. setUpAdvertisements has to run first, as it registers the
 * listeners and requests the first videos.
 */
#include "arena/infinity_room.hpp"
#include "backend/double_speed.hpp"
#include "backend/inapp_manager.hpp"
#include "backend/network_manager.hpp"
#include "core/debug.hpp"
#include "core/gamemanger.hpp"
#include "lobby/refusals.hpp"
#include "platform/scene/time.hpp"
#include "platform/services/advertisements.hpp"
#include "platform/storage/localization.hpp"
#include "platform/storage/storage.hpp"

namespace hw {
namespace {

constexpr std::string_view kPlacement = "rewardedVideo";
constexpr float kSecondNetworkShare = 0.2f;
constexpr int kGemsForAd = 5;
/// Some three weeks of the calendar, which the character keeps across restarts.
constexpr float kDoubleSpeedSeconds = 1'800'000;

float now() {
    return static_cast<float>(Time::realSinceStart());
}

}  // namespace

void InappManager::setUpAdvertisements() {
    Advertisements& ads = advertisements();
    ads.initialise(storage().settings.adApplicationId);
    ads.rewardedVideo.rewarded.listen(this, [this] { grantAdReward(); });
    ads.rewardedVideo.closed.listen(this, [this] {
        hub().toast("ADREWARDFAILD");
        RequestRewardBasedVideo();
    });
    ads.interstitial.closed.listen(this, [this] {
        // GoInfinity waits for the interstitial to close, and is called only where a room exists.
        if (hub().infinityRoom) hub().infinityRoom->GoInfinity();
        RequestInterstitial();
    });
    RequestRewardBasedVideo();
    RequestInterstitial();
    // Backdates the last showing by the whole pause, so the first gem advertisement is free at
    // once: set at 10 seconds it is -890, and 10 + 890 is not below 900.
    AdTimes = now() - kGemAdSeconds;
}

void InappManager::RequestRewardBasedVideo() {
    advertisements().rewardedVideo.request(storage().settings.rewardedAdUnitId);
}

void InappManager::RequestInterstitial() {
    advertisements().interstitial.request(storage().settings.interstitialAdUnitId);
}

std::string InappManager::whyNoGemAd() const {
    return now() - AdTimes < kGemAdSeconds ? term("ADTimeRemind") : std::string();
}

void InappManager::ShowAD() {
    if (refuses(whyNoGemAd())) return;
    aDType = ADType::GEM;
    Advertisements& ads = advertisements();
    const bool firstIsReady = ads.rewardedVideo.isLoaded();
    // The second network is tried when the first has nothing loaded, or when the draw falls below
    // 0.2. If its placement is not ready, a loaded first video is still shown.
    const bool wantsSecond = !firstIsReady || dice().range(0.f, 1.f) < kSecondNetworkShare;
    if (wantsSecond && ads.isPlacementReady(kPlacement)) {
        ads.showPlacement(kPlacement, {this, [this](AdResult result) { handlePlacementResult(result); }});
    } else if (firstIsReady) {
        ads.rewardedVideo.show();
    } else {
        hub().toast("ADNone");
        // Returns before AdTimes is set, so a press that found no video does not start the pause.
        return RequestRewardBasedVideo();
    }
    // The pause counts from the showing, not from the reward, so a skipped video starts it too.
    AdTimes = now();
}

void InappManager::TwoShowAD() {
    aDType = ADType::Two;
    if (advertisements().rewardedVideo.isLoaded()) return advertisements().rewardedVideo.show();
    hub().toast("ADNone");
    RequestRewardBasedVideo();
}

void InappManager::handlePlacementResult(AdResult result) {
    if (result == AdResult::Skipped) Debug::Log("The ad was skipped before reaching the end.");
    // Only a finished video goes on to the grant.
    if (result != AdResult::Finished) return;
    Debug::Log("The ad was successfully shown.");
    grantAdReward();
}

void InappManager::grantAdReward() {
    Gamemanger& game = hub();
    if (aDType == ADType::Two) {
        game.toast("TimeTwice");
        grantDoubleSpeed(kDoubleSpeedSeconds);
    } else {
        game.toast("ADREWARD");
        game.setGem(kGemsForAd);
        gateway().ResourceSave();
        gateway().getRewardTen();
    }
}

bool InappManager::AbleInterstitial() const {
    return advertisements().interstitial.isLoaded();
}

void InappManager::ShowInterstitial() {
    advertisements().interstitial.show();
}

}  // namespace hw
