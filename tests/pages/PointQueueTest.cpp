// The point queue keeps first-in-first-out order while its ring wraps round and grows.
#include <gtest/gtest.h>

#include <deque>

#include "pages/PointQueue.h"

namespace {

// Pushes and pops in waves, so that the ring is full while its first point sits mid-ring.
TEST(PointQueueTest, KeepsItsOrderAcrossWrapAndGrowth) {
    PointQueue queue(-1, -2);
    std::deque<std::pair<int, int>> expected{{-1, -2}};
    int next = 0;
    for (int wave = 0; wave < 12; ++wave) {
        for (int i = 0; i < 3000 * (wave % 4 + 1); ++i, ++next) {
            queue.Push(next, -next);
            expected.emplace_back(next, -next);
        }
        for (int i = 0; i < 2500 * (wave % 3 + 1) && !expected.empty(); ++i) {
            ASSERT_FALSE(queue.Empty());
            const PointNode front = queue.Front();
            ASSERT_EQ(std::make_pair(front.x, front.y), expected.front()) << "wave " << wave;
            queue.Pop();
            expected.pop_front();
        }
        ASSERT_EQ(queue.Size(), expected.size());
    }
    queue.RemoveAll();
    EXPECT_TRUE(queue.Empty());
    queue.Pop();  // popping an empty queue does nothing
    EXPECT_EQ(queue.Size(), 0u);
    queue.Push(7, 8);
    EXPECT_EQ(queue.Front().x, 7);
    EXPECT_EQ(queue.Front().y, 8);
}

}  // namespace
