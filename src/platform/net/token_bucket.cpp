/*
 * Keeps budgets that refill with time, singly and per key. A bucket stores only its level and the
 * time of that level, and the refill is worked out when someone asks. `spend` and `charge` store
 * the result through `fill`, while `wait` and `left` leave the bucket as it was. `of` also sweeps
 * out full buckets from time to time.
 */
#include "platform/net/token_bucket.hpp"

#include <algorithm>

namespace hw {
namespace {

constexpr double kForgetEverySeconds = 60;
/// Also as soon as the keys have doubled, so that a flood of new keys is swept before a minute is out.
constexpr std::size_t kFewKeys = 1024;

}  // namespace

void TokenBucket::fill(double now) {
    // An earlier `now` adds nothing and leaves `at_` alone, so no stretch of time is credited
    // twice.
    left_ = std::min(rate_.most, left_ + std::max(now - at_, 0.0) * rate_.perSecond);
    at_ = std::max(at_, now);
}

double TokenBucket::left(double now) const {
    return std::min(rate_.most, left_ + std::max(now - at_, 0.0) * rate_.perSecond);
}

bool TokenBucket::spend(double cost, double now) {
    fill(now);
    if (left_ < cost) return false;
    left_ -= cost;
    return true;
}

bool TokenBucket::charge(double cost, double now) {
    fill(now);
    left_ -= cost;
    return left_ >= 0;
}

double TokenBucket::wait(double cost, double now) const {
    const double missing = cost - left(now);
    return missing <= 0 ? 0 : missing / rate_.perSecond;
}

TokenBucket& TokenBuckets::of(const std::string& key, double now) {
    // With 3000 buckets left by the last sweep, the next comes at 6000; with 512 or fewer, at
    // 1024. Sweeping before the insertion keeps the new, full bucket from being erased, but a
    // later call may erase a bucket returned earlier, so don't hold on to the reference.
    if (now - forgottenAt_ >= kForgetEverySeconds || buckets_.size() >= std::max(2 * sizeAfterForgetting_, kFewKeys))
        forgetFull(now);
    return buckets_.try_emplace(key, rate_, now).first->second;
}

double TokenBuckets::wait(const std::string& key, double cost, double now) const {
    const auto found = buckets_.find(key);
    return found == buckets_.end() ? TokenBucket(rate_, now).wait(cost, now) : found->second.wait(cost, now);
}

double TokenBuckets::left(const std::string& key, double now) const {
    const auto found = buckets_.find(key);
    return found == buckets_.end() ? rate_.most : found->second.left(now);
}

void TokenBuckets::forgetFull(double now) {
    forgottenAt_ = now;
    std::erase_if(buckets_, [now](const auto& entry) { return entry.second.full(now); });
    sizeAfterForgetting_ = buckets_.size();
}

}  // namespace hw
