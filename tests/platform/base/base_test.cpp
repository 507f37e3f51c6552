/*
 * Pins down the edge cases of the JSON, math and random helpers: hostile text, zero vectors,
 * factors outside 0 to 1 and draws at the ends of a range. The tests share no state. Tolerances
 * absorb float rounding, while exact comparisons mark results that must land precisely on a limit.
 */
#include <gtest/gtest.h>

#include "platform/base/json.hpp"
#include "platform/base/math.hpp"
#include "platform/base/random.hpp"

namespace hw {
namespace {

TEST(Json, KeepsOrderAndMillisecondTimes) {
    const std::string text = R"({"z":1767600000123,"a":[0.1,true,null,"줄\n\"x\""]})";
    EXPECT_EQ(Json::parse(text).dump(), text);
    // A lookup that misses, by key or by index, must lead on to the fallback instead of throwing.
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
    // At a pitch of -90, yaw and roll turn about the same axis, so many angle triples mean one
    // rotation; hence rotations are compared, not angles.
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

TEST(Math, InterpolationClampsItsFactor) {
    for (const float t : {-1.f, 2.f}) {
        const float wanted = t < 0 ? 0 : 1;
        EXPECT_EQ(lerp(Vec2(0), Vec2(4), t), Vec2(4 * wanted)) << t;
        EXPECT_EQ(lerp(Vec3(0), Vec3(4), t), Vec3(4 * wanted)) << t;
        EXPECT_LT(angleBetween(lerp(kNoRotation, fromYaw(90), t), fromYaw(90 * wanted)), 0.01f) << t;
        // The raw factors are (1 - 2) / 2 = -0.5 and (9 - 2) / 2 = 3.5, which clamp to 0 and 1.
        EXPECT_EQ(inverseLerp(2, 4, t < 0 ? 1.f : 9.f), wanted) << t;
    }
    // A curve holds its first and last values outside its keys.
    const Curve curve{{{1, 5}, {2, 7}}};
    EXPECT_EQ(curve.evaluate(0), 5);
    EXPECT_EQ(curve.evaluate(1.5f), 6);
    EXPECT_EQ(curve.evaluate(3), 7);
}

TEST(Math, AnglesWrapIntoOneTurnAndColoursReadTheirAlpha) {
    // In a float, -1e-6 + 360 rounds to exactly 360, which must still come out as 0.
    for (const auto& [degrees, wrapped] : {std::pair{-90.f, 270.f}, {720.f, 0.f}, {360.f, 0.f}, {-1e-6f, 0.f}}) {
        EXPECT_EQ(wrapAngle(degrees), wrapped) << degrees;
    }
    EXPECT_EQ(Color::parse("#ff000080")->a, 128 / 255.f);
    EXPECT_EQ(Color::parse("#ff0000")->a, 1);
    EXPECT_EQ(Color::parse("#ff0000")->r, 1);
}

TEST(Random, FloatDrawsIncludeTheTop) {
    // This seed's first draw is the highest that the source gives.
    EXPECT_EQ(RandomSource(74078248).range(2.f, 5.f), 5.f);
    EXPECT_EQ(RandomSource(74078248).value(), 1.f);
    EXPECT_EQ(RandomSource(1).range(3, 3), 3);
    EXPECT_EQ(RandomSource(1).range(5, 2), 5);
}

TEST(Random, IntegerDrawsExcludeTheTopAndNearSeedsAreUnrelated) {
    // The fourth slot catches a draw of 3, the excluded top.
    int counts[4] = {};
    for (int seed = 0; seed < 3000; ++seed) ++counts[RandomSource(seed).range(0, 3)];
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(counts[i], 1000, 100);
    EXPECT_EQ(counts[3], 0);
}

}  // namespace
}  // namespace hw
