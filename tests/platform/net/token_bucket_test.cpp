#include "platform/net/token_bucket.hpp"

#include <gtest/gtest.h>

namespace hw {
namespace {

TEST(TokenBucket, SpendsWhatItHoldsAndFillsAtItsRateUpToItsMost) {
    TokenBucket bucket({.most = 3, .perSecond = 2}, 10);
    EXPECT_TRUE(bucket.spend(2, 10));
    EXPECT_FALSE(bucket.spend(2, 10)) << "one is left";
    EXPECT_DOUBLE_EQ(bucket.left(10), 1) << "a refused spend takes nothing";
    EXPECT_DOUBLE_EQ(bucket.wait(2, 10), 0.5);
    EXPECT_DOUBLE_EQ(bucket.left(10.25), 1.5);
    EXPECT_TRUE(bucket.spend(2, 10.5));
    EXPECT_DOUBLE_EQ(bucket.wait(0, 10.5), 0);

    // A long quiet fills it no further than its most.
    EXPECT_DOUBLE_EQ(bucket.left(100), 3);
    EXPECT_TRUE(bucket.full(100));
    EXPECT_TRUE(bucket.spend(3, 100));
    EXPECT_FALSE(bucket.full(100));
}

TEST(TokenBucket, AChargeOverdrawsItAndNothingIsSpentUntilTheDebtIsPaid) {
    TokenBucket bucket({.most = 4, .perSecond = 1}, 0);
    EXPECT_TRUE(bucket.charge(4, 0)) << "exactly empty is not overdrawn";
    EXPECT_FALSE(bucket.charge(2, 0));
    EXPECT_DOUBLE_EQ(bucket.left(0), -2);
    EXPECT_DOUBLE_EQ(bucket.wait(1, 0), 3);
    EXPECT_FALSE(bucket.spend(0.5, 2)) << "the debt is paid, and half a token is not yet there";
    EXPECT_TRUE(bucket.spend(0.5, 2.5));
}

TEST(TokenBucket, AClockThatSeemsToGoBackAddsNothing) {
    TokenBucket bucket({.most = 10, .perSecond = 1}, 5);
    EXPECT_TRUE(bucket.spend(10, 5));
    EXPECT_DOUBLE_EQ(bucket.left(3), 0);
    EXPECT_FALSE(bucket.spend(1, 3));
    // Nor does it fill twice for the same second: the later time is the one kept.
    EXPECT_FALSE(bucket.spend(1, 5.5));
    EXPECT_TRUE(bucket.spend(1, 6));
}

TEST(TokenBuckets, EachKeyHasItsOwnAndThoseFullAgainAreForgotten) {
    TokenBuckets buckets({.most = 2, .perSecond = 1});
    EXPECT_TRUE(buckets.of("a", 0).spend(2, 0));
    EXPECT_DOUBLE_EQ(buckets.left("a", 0), 0);
    EXPECT_DOUBLE_EQ(buckets.left("b", 0), 2) << "a key that has spent nothing has all";
    EXPECT_DOUBLE_EQ(buckets.wait("a", 1, 0), 1);
    EXPECT_DOUBLE_EQ(buckets.wait("b", 1, 0), 0);
    EXPECT_DOUBLE_EQ(buckets.wait("b", 3, 0), 1) << "more than it ever holds";
    EXPECT_TRUE(buckets.of("b", 0).spend(1, 0));
    EXPECT_EQ(buckets.size(), 2u);

    // Within the minute all are kept; once it is out, those that have filled again are swept at the next use.
    buckets.of("c", 59.5).spend(2, 59.5);
    EXPECT_EQ(buckets.size(), 3u);
    buckets.of("d", 60);
    EXPECT_EQ(buckets.size(), 2u) << "a and b are full again; c is not, and d is new";
    EXPECT_DOUBLE_EQ(buckets.left("a", 60), 2);
}

TEST(TokenBuckets, AFloodOfNewKeysIsSweptBeforeTheMinuteIsOut) {
    TokenBuckets buckets({.most = 1, .perSecond = 100});
    for (int key = 0; key < 5000; ++key) {
        const double now = key * 0.001;  // five seconds in all; each bucket fills again within 0.01 s
        buckets.of(std::to_string(key), now).spend(1, now);
    }
    EXPECT_LT(buckets.size(), 2100u) << "keys kept after five seconds of a new key every millisecond";
}

}  // namespace
}  // namespace hw
