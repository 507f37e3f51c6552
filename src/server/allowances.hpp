#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace hw::server {

/// A bucket for each key that fills again with time: whoever the key stands for may do `most` things at once, then
/// `perSecond` a second. Buckets that have filled up again are forgotten now and then, as they are as good as new.
class Allowances {
public:
    Allowances(double most, double perSecond) : most_(most), perSecond_(perSecond) {}

    /// Takes one from the key's bucket; false, taking nothing, when the bucket holds less than one.
    bool spend(const std::string& key, std::int64_t now);
    /// Milliseconds until the key may spend again; 0 when it may now.
    std::int64_t wait(const std::string& key, std::int64_t now) const;
    std::size_t size() const { return buckets_.size(); }

private:
    struct Bucket {
        double left;
        std::int64_t at;
    };

    double filled(const Bucket& bucket, std::int64_t now) const;
    void forgetFull(std::int64_t now);

    double most_;
    double perSecond_;
    std::unordered_map<std::string, Bucket> buckets_;
    std::int64_t forgottenAt_ = 0;
};

}  // namespace hw::server
