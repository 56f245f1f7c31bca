#pragma once
// Records the largest single heap allocation a thread makes while a watch
// lives, to show that a path refuses a size before it makes room for it.
// Linking the library `testing_allocation_watch` replaces the global
// operator new of the whole test program; link it only where needed.

#include <cstddef>

namespace testkit {

class AllocationWatch {
 public:
  AllocationWatch();  // watches the calling thread from here on
  ~AllocationWatch();
  AllocationWatch(const AllocationWatch&) = delete;
  AllocationWatch& operator=(const AllocationWatch&) = delete;

  // The largest size asked of operator new on this thread so far.
  std::size_t largest() const;
};

}  // namespace testkit
