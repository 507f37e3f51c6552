#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace hw::server {

/// How often each account may do a thing whose cost falls on others: so many times at once, and then so many times a
/// second.
class Allowances {
public:
    Allowances(double mostAtOnce, double perSecond) : mostAtOnce_(mostAtOnce), perSecond_(perSecond) {}

    /// False when the account has used up its allowance; then nothing is spent.
    bool spend(const std::string& account, std::int64_t now) {
        Left& left = left_.try_emplace(account, Left{mostAtOnce_, now}).first->second;
        left.times = std::min(mostAtOnce_, left.times + static_cast<double>(now - left.at) / 1000 * perSecond_);
        left.at = now;
        if (left.times < 1) return false;
        left.times -= 1;
        return true;
    }

private:
    struct Left {
        double times;
        std::int64_t at;
    };

    double mostAtOnce_;
    double perSecond_;
    std::unordered_map<std::string, Left> left_;
};

}  // namespace hw::server
