/*
 * Checks whether a segment between two points meets an upright box, and that the narrowed box lets
 * a line near the side pass while one nearer the middle still counts.
 */
#include "platform/render/sight_line.hpp"

#include <gtest/gtest.h>

namespace hw {
namespace {

TEST(SightLine, CrossesABoxOnlyWhereTheSegmentRuns) {
    const Vec3 lower{-1, 0, -1}, upper{1, 4, 1};
    struct Case {
        const char* what;
        Vec3 from, to;
        bool crosses;
    };
    // Cases that stop short or begin past the box tell a segment from an endless line. The
    // diagonal overlaps the box in x and z taken singly, but at x = -1 it is already at z = 2.
    for (const Case& one : {
             Case{"straight through", {0, 2, -5}, {0, 2, 5}, true},
             Case{"down through the top from a high eye", {0, 20, -10}, {0, 1, 3}, true},
             Case{"over the top", {0, 6, -5}, {0, 5, 5}, false},
             Case{"beside it", {2, 2, -5}, {2, 2, 5}, false},
             Case{"stops short of it", {0, 2, -5}, {0, 2, -1.5f}, false},
             Case{"begins past it", {0, 2, 1.5f}, {0, 2, 5}, false},
             Case{"ends inside it", {0, 2, -5}, {0, 2, 0}, true},
             Case{"level along an edge", {-5, 4, 0}, {5, 4, 0}, true},
             Case{"along an axis beside it", {3, 2, 0}, {3, 2, 0.5f}, false},
             Case{"diagonal past a corner", {-3, 2, 0}, {0, 2, 3}, false},
         }) {
        EXPECT_EQ(crossesBox(one.from, one.to, lower, upper), one.crosses) << one.what;
    }
}

TEST(SightLine, AGrazingLineMissesTheNarrowedBox) {
    const auto [lower, upper] = grazedBox({-1, 0, -1}, {1, 4, 1});
    EXPECT_EQ(lower.y, 0);
    EXPECT_EQ(upper.y, 4);
    // The sides move in to somewhere between 0.5 and 0.9, while the height stays whole.
    EXPECT_FALSE(crossesBox({0.9f, 2, -5}, {0.9f, 2, 5}, lower, upper));
    EXPECT_TRUE(crossesBox({0.5f, 2, -5}, {0.5f, 2, 5}, lower, upper));
}

}  // namespace
}  // namespace hw
