/*
 * Replaces the global operator new and delete to record, per thread, the largest size requested
 * while a watch lives.
 */
#include "testing/allocation_watch.h"

#include <cstdlib>
#include <new>

namespace {

thread_local bool watchingThread = false;
thread_local std::size_t largestSize = 0;

}  // namespace

void* operator new(std::size_t size) {
  // Recorded before malloc, so a request that then fails still counts.
  if (watchingThread && size > largestSize) largestSize = size;
  // malloc(0) may return null, which would look like failure.
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace testkit {

AllocationWatch::AllocationWatch() {
  largestSize = 0;
  watchingThread = true;
}

AllocationWatch::~AllocationWatch() { watchingThread = false; }

std::size_t AllocationWatch::largest() const { return largestSize; }

}  // namespace testkit
