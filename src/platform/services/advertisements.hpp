#pragma once

#include "platform/services/queued_service.hpp"

namespace hw {

class Advertisements;

enum class AdResult { Finished, Skipped, Failed };

/// A rewarded video or an interstitial of the first network: requested, loaded a frame later, shown once.
class AdUnit {
public:
    AdUnit(Advertisements& service, bool rewards) : service_(service), rewards_(rewards) {}

    Event<> loaded;
    Event<> failedToLoad;
    Event<> opened;
    /// A rewarded video was watched to its end; `closed` follows.
    Event<> rewarded;
    Event<> closed;

    void request(const std::string& unitId);
    bool isLoaded() const { return loaded_; }
    /// Does nothing unless loaded.
    void show();

private:
    Advertisements& service_;
    bool rewards_;
    bool loaded_ = false;
};

/// Stands in for two advertising networks, with a plainly labelled panel that counts down and can be skipped.
class Advertisements : public QueuedService {
public:
    static constexpr float kSeconds = 5;

    struct Network {
        /// Tests clear this for a network that has nothing to show.
        bool available = true;
        bool consent = false;
    };

    Network first;
    Network second;
    void grantConsent() { first.consent = second.consent = true; }

    // The first network.
    void initialise(std::string applicationId) { applicationId_ = std::move(applicationId); }
    AdUnit rewardedVideo{*this, true};
    AdUnit interstitial{*this, false};

    // The second network.
    bool isPlacementReady(std::string_view placement) const;
    void showPlacement(std::string_view placement, Callback<AdResult> onResult);

    // For the panel.
    bool isShowing() const { return onEnd_ != nullptr; }
    float secondsLeft() const { return secondsLeft_; }
    void skip() { end(AdResult::Skipped); }

    void run(Phase phase) override;

private:
    friend class AdUnit;

    void present(bool rewards, std::function<void(AdResult)> onEnd);
    void end(AdResult result);

    std::string applicationId_;
    std::function<void(AdResult)> onEnd_;
    float secondsLeft_ = 0;
    Ref<Object> panel_;
};

inline Advertisements& advertisements() {
    return world().system<Advertisements>();
}

}  // namespace hw
