/*
 * Plays advertisements as a timed panel, one at a time, and reports results through the queue of
 * `QueuedService`. Both networks meet in `present`, and `end` closes the panel for the count-down
 * as well as for a skip. A set `onEnd_` is what marks an advertisement as running.
 */
#include "platform/services/advertisements.hpp"

#include "platform/scene/scenes.hpp"
#include "platform/scene/time.hpp"

namespace hw {

void AdUnit::request(const std::string& unitId) {
    const bool known = !unitId.empty() && !service_.applicationId_.empty();
    service_.answerLater([this, known] {
        // The ids are judged at the request, but availability only when the answer runs.
        loaded_ = known && service_.first.available;
        (loaded_ ? loaded : failedToLoad).raise();
    });
}

void AdUnit::show() {
    // Showing uses up the load, so another `show` does nothing until a new request has loaded.
    if (!std::exchange(loaded_, false)) return;
    service_.answerLater([this] { opened.raise(); });
    service_.present(rewards_, [this](AdResult result) {
        if (rewards_ && result == AdResult::Finished) rewarded.raise();
        closed.raise();
    });
}

bool Advertisements::isPlacementReady(std::string_view placement) const {
    return second.available && placement == "rewardedVideo";
}

void Advertisements::showPlacement(std::string_view placement, Callback<AdResult> onResult) {
    if (!isPlacementReady(placement)) return answerLater([onResult] { onResult(AdResult::Failed); });
    present(true, onResult);
}

void Advertisements::run(Phase phase) {
    // Queued answers run before the count-down, so an end reached below is reported in the next
    // frame.
    QueuedService::run(phase);
    if (phase != Phase::Services || !isShowing()) return;
    secondsLeft_ -= Time::unscaledDeltaTime();
    if (secondsLeft_ <= 0) end(AdResult::Finished);
}

void Advertisements::present(bool rewards, std::function<void(AdResult)> onEnd) {
    // The caller may be waiting for the close, so even an advertisement that cannot be shown ends.
    if (isShowing()) return answerLater([onEnd] { onEnd(AdResult::Failed); });
    onEnd_ = std::move(onEnd);
    secondsLeft_ = kSeconds;
    panel_ = instantiate(loadTemplate(rewards ? "ui/device:rewardedAdvertisement" : "ui/device:advertisement"));
    scenes().keepAcrossScenes(*panel_);
}

void Advertisements::end(AdResult result) {
    if (!isShowing()) return;
    destroy(panel_);
    // Emptying `onEnd_` here ends `isShowing` at once, so the handler may already start another
    // advertisement.
    answerLater([onEnd = std::exchange(onEnd_, nullptr), result] { onEnd(result); });
}

}  // namespace hw
