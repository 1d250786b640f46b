// The first-in-first-out queue of page points that the fill and the clear work through.
// The nodes live in one ring of slots that doubles when full, so that a push or a pop costs
// no allocation: a fill pushes up to one point per page pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

struct PointNode {
    int32_t x;
    int32_t y;
};

class PointQueue {
  public:
    // A queue holding the first point.
    PointQueue(int32_t x, int32_t y);

    bool Empty() const { return count_ == 0; }
    size_t Size() const { return count_; }

    void Push(int32_t x, int32_t y) {
        if (count_ == capacity_) Grow();
        nodes_[(head_ + count_) & (capacity_ - 1)] = {x, y};
        ++count_;
    }
    // The first point; only on a queue that is not empty.
    PointNode Front() const { return nodes_[head_]; }
    // Removes the first point; nothing on an empty queue.
    void Pop() {
        if (count_ == 0) return;
        head_ = (head_ + 1) & (capacity_ - 1);
        --count_;
    }
    void RemoveAll() {
        head_ = 0;
        count_ = 0;
    }

  private:
    static constexpr size_t kInitialCapacity = 4096;  // a power of two, as every later size

    void Grow();

    std::unique_ptr<PointNode[]> nodes_;
    size_t capacity_;
    size_t head_ = 0;
    size_t count_ = 0;
};
