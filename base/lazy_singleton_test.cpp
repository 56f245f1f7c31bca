#include "base/lazy_singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

namespace base {
namespace {

class Counted : public LazySingleton<Counted> {
 public:
  static inline std::atomic<int> constructed{0};

 private:
  friend class LazySingleton<Counted>;
  Counted() { constructed.fetch_add(1); }
};

class RacedFor : public LazySingleton<RacedFor> {
 public:
  static inline std::atomic<int> constructed{0};
  RacedFor() {
    constructed.fetch_add(1);
    std::this_thread::yield();  // widen the window a second constructor would need
  }
};

TEST(LazySingleton, BuiltOnceAtTheFirstInstanceAndAlwaysTheSame) {
  EXPECT_EQ(Counted::constructed.load(), 0);
  Counted& first = Counted::Instance();
  EXPECT_EQ(Counted::constructed.load(), 1);
  EXPECT_EQ(&Counted::Instance(), &first);
  EXPECT_EQ(Counted::constructed.load(), 1);
}

TEST(LazySingleton, EightThreadsAtOnceSeeOneInstance) {
  constexpr int kThreads = 8;
  std::latch start(kThreads);
  std::vector<const RacedFor*> seen(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      start.arrive_and_wait();
      seen[static_cast<std::size_t>(i)] = &RacedFor::Instance();
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(RacedFor::constructed.load(), 1);
  for (const RacedFor* instance : seen) EXPECT_EQ(instance, seen.front());
}

}  // namespace
}  // namespace base
