#include <gtest/gtest.h>

#include "platform/base/json.hpp"
#include "platform/base/random.hpp"

namespace hw {
namespace {

TEST(Json, KeepsOrderAndMillisecondTimes) {
    const std::string text = R"({"z":1767600000123,"a":[0.1,true,null,"줄\n\"x\""]})";
    EXPECT_EQ(Json::parse(text).dump(), text);
    EXPECT_EQ(Json::parse(text)["missing"][3].asInt(-1), -1);
}

TEST(Json, RefusesHostileText) {
    for (const std::string& text :
         {std::string(1000, '['), std::string("\"\xff\""), std::string("{\"a\":}"), std::string()}) {
        EXPECT_FALSE(Json::tryParse(text));
    }
}

TEST(Math, EulerAnglesReadBackInOneTurn) {
    EXPECT_LT(distance(toEuler(fromEuler(-30, -90, 20)), Vec3(330, 270, 20)), 1e-3f);
    EXPECT_LT(angleBetween(fromEuler(toEuler(fromEuler(-90, 0, 180))), fromEuler(-90, 0, 180)), 0.1f);
    EXPECT_LT(distance(fromEuler(0, 90, 0) * kForward, kRight), 1e-6f);
    EXPECT_NEAR(toEuler(lookRotation({-1, 0, 0})).y, 270, 1e-3f);
}

TEST(Math, DegenerateInputGivesNoNaN) {
    EXPECT_EQ(normalized(Vec3(0)), Vec3(0));
    EXPECT_EQ(lookRotation(Vec3(0)), kNoRotation);
    EXPECT_LT(distance(lookRotation(kUp) * kForward, kUp), 1e-6f);
    EXPECT_NEAR(length(slerp(kRight, -kRight, 0.5f)), 1, 1e-5f);
    EXPECT_EQ(toInt(1e30f), INT32_MAX);
    EXPECT_EQ(toInt(NAN), 0);
}

TEST(Random, IntegerDrawsExcludeTheTopAndNearSeedsAreUnrelated) {
    int counts[4] = {};
    for (int seed = 0; seed < 3000; ++seed) ++counts[RandomSource(seed).range(0, 3)];
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(counts[i], 1000, 100);
    EXPECT_EQ(counts[3], 0);
}

}  // namespace
}  // namespace hw
