#include <gtest/gtest.h>

#include <cstdlib>

#include "base/lazy_singleton.h"

namespace base {
namespace {

class AbortsWhenDestroyed : public LazySingleton<AbortsWhenDestroyed> {
 public:
  ~AbortsWhenDestroyed() { std::abort(); }
};

TEST(LazySingletonDeathTest, TheInstanceIsNeverDestroyedAtExit) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        AbortsWhenDestroyed::Instance();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace base
