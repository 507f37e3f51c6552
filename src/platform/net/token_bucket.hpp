#pragma once

#include <string>
#include <unordered_map>

namespace hw {

/// How a budget fills: so much at once, then so much each second.
struct Rate {
    double most = 0;
    double perSecond = 0;
};

/// A budget that fills again with time, the one kind that every limit of the server uses: the new connections of an
/// address block, a relay seat's packets and bytes, and each allowance of the admission table. Times are seconds on
/// any clock that never goes back.
class TokenBucket {
public:
    /// Full at `now`.
    TokenBucket(Rate rate, double now) : rate_(rate), left_(rate.most), at_(now) {}

    /// Takes `cost` if the bucket holds it; false, taking nothing, otherwise.
    bool spend(double cost, double now);
    /// Takes `cost` whatever the bucket holds, as for work already done; false when that leaves it overdrawn. An
    /// overdrawn bucket refuses every `spend` until it has filled up again past the debt.
    bool charge(double cost, double now);
    /// Seconds until `cost` may be spent; 0 when it may now.
    double wait(double cost, double now) const;
    double left(double now) const;
    bool full(double now) const { return left(now) >= rate_.most; }

private:
    void fill(double now);

    Rate rate_;
    double left_;
    double at_;
};

/// A bucket for each key, such as an account or an address block, full on first use. Buckets that have filled up
/// again are forgotten now and then, as they are as good as new, so a long-running server keeps only the busy ones.
class TokenBuckets {
public:
    explicit TokenBuckets(Rate rate) : rate_(rate) {}

    TokenBucket& of(const std::string& key, double now);
    /// Seconds until the key may spend `cost`; 0 when it may now.
    double wait(const std::string& key, double cost, double now) const;
    /// What the key's bucket holds; full for a key that has spent nothing lately.
    double left(const std::string& key, double now) const;
    const Rate& rate() const { return rate_; }
    std::size_t size() const { return buckets_.size(); }

private:
    void forgetFull(double now);

    Rate rate_;
    std::unordered_map<std::string, TokenBucket> buckets_;
    double forgottenAt_ = 0;
    std::size_t sizeAfterForgetting_ = 0;
};

}  // namespace hw
