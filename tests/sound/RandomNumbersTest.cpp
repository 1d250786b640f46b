// The base generator's known sequence, ranged draws and the re-seeding every 1001 draws.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Clock.h"
#include "sound/RandomNumbers.h"

namespace {

// The tests put a fake millisecond clock under RandomNumbers and compare its draws with those of
// the base generator for the same seed. Both sides use the base generator's one shared state, so
// expected values are computed with BaseDraws first and the object is constructed after, which
// seeds from the clock again. FakeNow picks the seed at the moment of seeding; moving it later
// shows whether a re-seed took place.
uint32_t FakeNow = 1;
uint32_t FakeClock() { return FakeNow; }

class RandomNumbersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FakeNow = 1;
        platform::set_clock_source(FakeClock);
    }
    void TearDown() override { platform::set_clock_source(nullptr); }
};

// Leaves the shared generator `count` draws past the seed, so it must be seeded again before draws
// are compared.
std::vector<int> BaseDraws(uint32_t seed, int count) {
    SeedBaseRandom(seed);
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) draws.push_back(BaseRandom());
    return draws;
}

TEST_F(RandomNumbersTest, BaseGeneratorGivesTheKnownSequenceForSeedOne) {
    EXPECT_EQ(BaseDraws(1, 10),
              (std::vector<int>{41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464}));
}

TEST_F(RandomNumbersTest, ConstructionSeedsFromTheMillisecondClock) {
    FakeNow = 12345;
    const std::vector<int> expected = BaseDraws(12345, 3);
    RandomNumbers random;
    for (int value : expected) EXPECT_EQ(random.InRange(0, 32766), value);
}

TEST_F(RandomNumbersTest, InRangeTakesTheRemainderOfOneDrawBelow32767) {
    const std::vector<int> draws = BaseDraws(1, 3);
    RandomNumbers random;
    // With seed 1: 41 % 34 = 7 gives 8, then 18467 % 11 = 9 gives 19, and 6334 % 11 = 9 gives 4.
    EXPECT_EQ(random.InRange(1, 34), 1 + draws[0] % 34);
    EXPECT_EQ(random.InRange(10, 20), 10 + draws[1] % 11);
    EXPECT_EQ(random.InRange(-5, 5), -5 + draws[2] % 11);
}

TEST_F(RandomNumbersTest, InRangeReaching32767DrawsThirtyBits) {
    const std::vector<int> draws = BaseDraws(1, 4);
    RandomNumbers random;
    // The earlier draw supplies the upper 15 bits: 41 and 18467 make 1361955, whose remainder by
    // 32768 is 18467 again.
    const int64_t first = (int64_t{draws[0]} << 15) | draws[1];
    EXPECT_EQ(random.InRange(0, 32767), first % 32768);
    const int64_t second = (int64_t{draws[2]} << 15) | draws[3];
    EXPECT_EQ(random.InRange(0, 1'000'000'000), second % 1'000'000'001);
}

TEST_F(RandomNumbersTest, TheWidestRangeDoesNotOverflow) {
    RandomNumbers random;
    for (int i = 0; i < 100; ++i) {
        const int value = random.InRange(-2'000'000'000, 2'000'000'000);
        EXPECT_GE(value, -2'000'000'000);
        EXPECT_LE(value, 2'000'000'000);
    }
}

TEST_F(RandomNumbersTest, ARangeOfOneNumberAlwaysGivesIt) {
    RandomNumbers random;
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(random.InRange(5, 5), 5);
}

TEST_F(RandomNumbersTest, The1001stDrawSeedsAfreshFirst) {
    const std::vector<int> first_seed = BaseDraws(1, 1000);
    const std::vector<int> second_seed = BaseDraws(777, 2);
    RandomNumbers random;
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(random.InRange(0, 32766), first_seed[i]) << "draw " << i + 1;
    // Moved only after 1000 draws, so the next one seeds from 777. The second check would fail if
    // every later draw seeded again.
    FakeNow = 777;
    EXPECT_EQ(random.InRange(0, 32766), second_seed[0]);
    EXPECT_EQ(random.InRange(0, 32766), second_seed[1]);
}

TEST_F(RandomNumbersTest, SeedRestartsTheCount) {
    RandomNumbers random;
    // If Seed() kept this count, the re-seed would come at the 501st draw of the last loop.
    for (int i = 0; i < 500; ++i) random.InRange(0, 100);
    FakeNow = 4242;
    random.Seed();
    const std::vector<int> expected = BaseDraws(4242, 1000);
    // BaseDraws has used up the sequence; this rewinds the generator without touching the count
    // under test.
    SeedBaseRandom(4242);
    FakeNow = 9;  // a re-seed before the 1001st draw would show as a different sequence
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(random.InRange(0, 32766), expected[i]) << "draw " << i + 1;
}

}  // namespace
