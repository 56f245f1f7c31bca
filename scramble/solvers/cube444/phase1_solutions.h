#pragma once
// The phase-1 solutions handed to phase 2: the `capacity` cubes of smallest
// (Value, arrival) seen, kept in a bounded max-heap. Cubes of equal Value are
// all kept, in arrival order.

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "scramble/solvers/cube444/full_cube.h"

namespace Skarn::Solvers::Cube444 {

class Phase1Solutions {
 public:
  explicit Phase1Solutions(std::size_t capacity) : capacity_(capacity) { heap_.reserve(capacity); }

  void Clear() {
    heap_.clear();
    arrivals_ = 0;
  }
  // O(log capacity).
  void Add(const FullCube& cube) {
    const Entry e{cube.Value, arrivals_++, cube};
    if (heap_.size() < capacity_) {
      heap_.push_back(e);
      std::push_heap(heap_.begin(), heap_.end(), Less);
    } else if (!heap_.empty() && Less(e, heap_.front())) {
      std::pop_heap(heap_.begin(), heap_.end(), Less);
      heap_.back() = e;
      std::push_heap(heap_.begin(), heap_.end(), Less);
    }
  }
  std::size_t Count() const { return heap_.size(); }
  // The kept cubes in ascending (Value, arrival) order; the container is
  // left empty.
  void TakeSorted(std::vector<FullCube>& out) {
    std::sort_heap(heap_.begin(), heap_.end(), Less);
    out.clear();
    for (const Entry& e : heap_) out.push_back(e.cube);
    Clear();
  }

 private:
  struct Entry {
    int value;
    long arrival;
    FullCube cube;
  };
  static bool Less(const Entry& a, const Entry& b) {
    return a.value != b.value ? a.value < b.value : a.arrival < b.arrival;
  }

  std::size_t capacity_;
  std::vector<Entry> heap_;
  long arrivals_ = 0;
};

}  // namespace Skarn::Solvers::Cube444
