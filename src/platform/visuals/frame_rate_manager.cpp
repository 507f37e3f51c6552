#include "platform/visuals/frame_rate_manager.hpp"

#include "platform/scene/time.hpp"

namespace hw {
namespace {

constexpr std::array<PictureQuality, 4> kLevels{{{true, 1}, {false, 1}, {false, 0.75f}, {false, 0.5f}}};
constexpr int kSlowPicturesToDrop = 40;
constexpr int kQuickPicturesToRise = 300;
/// A blurred picture is only better than a slow one below this rate.
constexpr float kSlowestSharpRate = 25;

/// The longest that a picture may take at a level before the next is tried.
float patience(int level, int targetRate) {
    return level == 0 ? std::min(1.5f / targetRate, 1 / 30.f) : 1 / kSlowestSharpRate;
}

}  // namespace

int FrameRateManager::targetRate() const {
    return Time::frameRate();
}

void FrameRateManager::setTargetRate(int framesPerSecond) {
    Time::setFrameRate(framesPerSecond);
}

PictureQuality FrameRateManager::quality() const {
    return kLevels[level_];
}

void FrameRateManager::reportPicture(float seconds) {
    if (!enabled) return;
    const bool slow = level_ + 1 < std::ssize(kLevels) && seconds > patience(level_, targetRate());
    const bool quick = level_ > 0 && seconds < patience(level_ - 1, targetRate()) / 2;
    slowPictures_ = std::max(slowPictures_ + (slow ? 1 : -1), 0);
    quickPictures_ = std::max(quickPictures_ + (quick ? 1 : -1), 0);
    if (slowPictures_ < kSlowPicturesToDrop && quickPictures_ < kQuickPicturesToRise) return;
    level_ += slow ? 1 : -1;
    slowPictures_ = quickPictures_ = 0;
}

}  // namespace hw
