/*
 * Keeps buckets that refill without a timer: `spend` and `wait` work out the level from the time
 * since the bucket was last written. `spend` also sweeps out the full buckets, at most once a
 * minute.
 */
#include "server/allowances.hpp"

#include <algorithm>
#include <cmath>

namespace hw::server {
namespace {

constexpr std::int64_t kForgetEvery = 60'000;

}  // namespace

double Allowances::filled(const Bucket& bucket, std::int64_t now) const {
    return std::min(most_,
                    bucket.left + static_cast<double>(std::max<std::int64_t>(now - bucket.at, 0)) / 1000 * perSecond_);
}

bool Allowances::spend(const std::string& key, std::int64_t now) {
    if (now - forgottenAt_ >= kForgetEvery) forgetFull(now);
    Bucket& bucket = buckets_.try_emplace(key, Bucket{most_, now}).first->second;
    bucket.left = filled(bucket, now);
    bucket.at = now;
    if (bucket.left < 1) return false;
    bucket.left -= 1;
    return true;
}

std::int64_t Allowances::wait(const std::string& key, std::int64_t now) const {
    const auto found = buckets_.find(key);
    if (found == buckets_.end()) return 0;
    const double missing = 1 - filled(found->second, now);
    // Rounded up, so that a caller who waits this long does not come back a fraction early: 0.25
    // missing at 0.5 a second gives 500.
    return missing <= 0 ? 0 : static_cast<std::int64_t>(std::ceil(missing / perSecond_ * 1000));
}

void Allowances::forgetFull(std::int64_t now) {
    forgottenAt_ = now;
    std::erase_if(buckets_, [&](const auto& entry) { return filled(entry.second, now) >= most_; });
}

}  // namespace hw::server
