#pragma once
// A non-owning view of a random source: anything with Next(n) giving a
// uniform integer below n. Solvers take it by value and call through it, so
// callers pass base::RandomSource (or a scripted fake in tests) by reference.

#include <cstdint>
#include <memory>
#include <type_traits>

namespace Skarn::Utils {

class RandomRef {
 public:
  template <class Source>
  requires(!std::is_same_v<std::remove_cv_t<Source>, RandomRef>)
      RandomRef(Source& source)  // NOLINT: implicit on purpose
      : source_(std::addressof(source)), next_([](void* s, std::uint32_t n) -> std::uint32_t {
          return static_cast<std::uint32_t>(static_cast<Source*>(s)->Next(n));
        }) {}

  // Uniform integer in [0, n).
  std::uint32_t Next(std::uint32_t n) const { return next_(source_, n); }

 private:
  void* source_;
  std::uint32_t (*next_)(void*, std::uint32_t);
};

}  // namespace Skarn::Utils
