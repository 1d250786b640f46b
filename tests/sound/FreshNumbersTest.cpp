// The choice without repetition: one cycle hands out every number once, the next cycle starts with a
// number other than the draw that found the cycle used up, and the scan wraps from 34 to 1.
#include <gtest/gtest.h>

#include <set>

#include "platform/Clock.h"
#include "sound/FreshNumbers.h"

namespace {

uint32_t FakeNow = 1;
uint32_t FakeClock() { return FakeNow; }

class FreshNumbersTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::set_clock_source(FakeClock); }
    void TearDown() override { platform::set_clock_source(nullptr); }

    // A generator seeded with `seed`: the same seed gives the same draws, so a test can look at a
    // draw first and then replay the sequence through PickFreshNumber.
    static RandomNumbers Seeded(uint32_t seed) {
        FakeNow = seed;
        return RandomNumbers();
    }
    static int Next(int n) { return n == 34 ? 1 : n + 1; }
};

TEST_F(FreshNumbersTest, TheFirst34CallsGiveEachNumberOnce) {
    for (uint32_t seed : {1u, 99u, 123456u}) {
        RandomNumbers random = Seeded(seed);
        UsedNumberFlags used{};
        std::set<int> seen;
        for (int i = 0; i < 34; ++i) {
            const int n = PickFreshNumber(1, 34, random, used);
            ASSERT_GE(n, 1);
            ASSERT_LE(n, 34);
            EXPECT_TRUE(seen.insert(n).second) << n << " handed out twice, seed " << seed;
        }
        EXPECT_EQ(used[0], 0);
        for (int n = 1; n <= 34; ++n) EXPECT_EQ(used[n], 1) << n;
    }
}

TEST_F(FreshNumbersTest, The35thCallStartsANewCycleWithANumberOtherThanItsFirstDraw) {
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        RandomNumbers look = Seeded(seed);
        UsedNumberFlags look_used{};
        for (int i = 0; i < 34; ++i) PickFreshNumber(1, 34, look, look_used);
        const int first_draw = look.InRange(1, 34);

        RandomNumbers random = Seeded(seed);
        UsedNumberFlags used{};
        for (int i = 0; i < 34; ++i) PickFreshNumber(1, 34, random, used);
        const int n = PickFreshNumber(1, 34, random, used);

        EXPECT_NE(n, first_draw);
        for (int k = 0; k <= 34; ++k) EXPECT_EQ(used[k], k == n ? 1 : 0) << "flag " << k << ", seed " << seed;
    }
}

TEST_F(FreshNumbersTest, AUsedDrawGivesWayToTheNextFreeNumberAbove) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        RandomNumbers look = Seeded(seed);
        const int drawn = look.InRange(1, 34);

        RandomNumbers random = Seeded(seed);
        UsedNumberFlags used{};
        used[drawn] = 1;
        used[Next(drawn)] = 1;
        EXPECT_EQ(PickFreshNumber(1, 34, random, used), Next(Next(drawn))) << "drawn " << drawn;
    }
}

TEST_F(FreshNumbersTest, TheScanWrapsFrom34To1) {
    uint32_t seed = 1;
    for (;; ++seed) {
        RandomNumbers look = Seeded(seed);
        if (look.InRange(1, 34) == 34) break;
    }
    RandomNumbers random = Seeded(seed);
    UsedNumberFlags used{};
    used[34] = 1;
    EXPECT_EQ(PickFreshNumber(1, 34, random, used), 1);
    EXPECT_EQ(used[1], 1);
}

TEST_F(FreshNumbersTest, ASmallerRangeCyclesWithinItself) {
    RandomNumbers random = Seeded(7);
    UsedNumberFlags used{};
    std::set<int> seen;
    for (int i = 0; i < 5; ++i) seen.insert(PickFreshNumber(1, 5, random, used));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5}));
    const int next = PickFreshNumber(1, 5, random, used);
    EXPECT_GE(next, 1);
    EXPECT_LE(next, 5);
}

}  // namespace
