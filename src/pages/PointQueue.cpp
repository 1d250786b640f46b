// Growth of the point queue's ring.
#include "pages/PointQueue.h"

#include <algorithm>

PointQueue::PointQueue(int32_t x, int32_t y)
    : nodes_(std::make_unique_for_overwrite<PointNode[]>(kInitialCapacity)), capacity_(kInitialCapacity) {
    Push(x, y);
}

void PointQueue::Grow() {
    // The points move to the new ring in queue order, the first at slot 0.
    auto bigger = std::make_unique_for_overwrite<PointNode[]>(capacity_ * 2);
    const size_t firstPart = std::min(count_, capacity_ - head_);
    std::copy_n(nodes_.get() + head_, firstPart, bigger.get());
    std::copy_n(nodes_.get(), count_ - firstPart, bigger.get() + firstPart);
    nodes_ = std::move(bigger);
    capacity_ *= 2;
    head_ = 0;
}
